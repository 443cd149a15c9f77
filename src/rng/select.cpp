/*
 * Turns a method name into a filled rng_method record. The name is trimmed and copied as UTF-16
 * into the record's own keyword field, looked up without regard to case in a table of keywords,
 * and the row's create function then fills the record. An empty name falls back to a host key and
 * then to the default method. Failures install the default too, while the status tells what went
 * wrong. rng_avoid_constant_sequence searches the same table for the function that frees a
 * method's stuck state.
 */
#include "rng/select.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "host/case_tables.h"
#include "host/text.h"
#include "rng/families/hardware.h"
#include "rng/families/pcg.h"
#include "rng/families/small_state.h"
#include "rng/families/threefry.h"
#include "rng/families/xorshift.h"
#include "rng/mt/twisters.h"
#include "rng/name_value.h"
#include "rng/rdrand.h"

namespace {

struct keyword_row {
  std::u16string_view keyword;
  void (*create)(rng_method*, uint64_t flags);
  /// Only on the row of a method's own keyword, and only if a seed can leave it stuck.
  void (*avoid_constant)(void* state) = nullptr;
};

// Aliases share a create function: MT2002 installs the same method as MT32.
constexpr keyword_row rng_method_keywords[] = {
    {u"MTHYBRID", rng_mthybrid_create},
    {u"MT1998", rng_mt1998_create, rng_mt1998_avoid_constant},
    {u"MT32", rng_mt32_create},
    {u"MT2002", rng_mt32_create},
    {u"MT64", rng_mt64_create},
    {u"MT", rng_mt64_create},
    {u"XOR64", rng_xor64_create, rng_xor64_avoid_constant},
    {u"XOR128", rng_xor128_create},
    {u"XOR1024", rng_xor1024_create},
    {u"XOR4096", rng_xor4096_create},
    {u"XORGENS", rng_xorgens_create},
    {u"FRY2X64", rng_fry2x64_create},
    {u"TF2", rng_fry2x64_create},
    {u"THREEFRY2X64", rng_fry2x64_create},
    {u"FRY2X32", rng_fry2x32_create},
    {u"THREEFRY2X32", rng_fry2x32_create},
    {u"FRY4X64", rng_fry4x64_create},
    {u"TF", rng_fry4x64_create},
    {u"TF4", rng_fry4x64_create},
    {u"THREEFRY", rng_fry4x64_create},
    {u"THREEFRY4X64", rng_fry4x64_create},
    {u"PCG64I", rng_pcg64i_create},
    {u"PCG", rng_pcg64i_create},
    {u"PCG32I", rng_pcg32i_create},
    {u"SUBKEY32", rng_subkey32_create, rng_subkey32_avoid_constant},
    {u"SUBKEY64", rng_subkey64_create, rng_subkey64_avoid_constant},
    {u"BELQOR", rng_belqor_create, rng_belqor_avoid_constant},
    {u"MH3", rng_mh3_create, rng_mh3_avoid_constant},
    {u"RDRAND", rng_rdrand_create},
    {u"HARD", rng_rdrand_create},
    {u"HARDWARE", rng_rdrand_create},
    {u"TRNG", rng_rdrand_create},
};

/// `name` is not empty.
const keyword_row* find_row(std::u16string_view name) {
  // Keywords are in upper case, so comparing first letters spares rows with another initial the
  // full comparison.
  const char16_t initial = host_builtin_upper(name.front());
  for (const keyword_row& row : rng_method_keywords) {
    if (row.keyword.front() == initial && host_equal_nocase16(name, row.keyword)) return &row;
  }
  return nullptr;
}

// 15 units, because keyword_w holds 16 with the terminator.
constexpr int32_t MAX_NAME = std::size(rng_method{}.keyword_w) - 1;

int64_t measure(const char* name) { return host_strlen8(name); }
int64_t measure(const char16_t* name) { return host_strlen16(name); }

int64_t copy_wide(std::string_view name, char16_t* out) {
  return host_widen8(name.data(), out, std::ssize(name));
}

int64_t copy_wide(std::u16string_view name, char16_t* out) {
  std::memmove(out, name.data(), name.size() * sizeof(char16_t));
  return std::ssize(name);
}

/// Copies the name to `out` without the blanks around it and gives its length in units, or nothing
/// when it is too long to be a keyword.
template <class Unit>
std::optional<int64_t> copy_trimmed(const Unit* text, int32_t length, char16_t* out) {
  // A negative length means NUL-terminated; 0 means an empty name, unlike in the name/value
  // helpers.
  std::basic_string_view<Unit> name(text, !text || length < 0 ? measure(text) : length);
  while (name.ends_with(' ')) name.remove_suffix(1);
  while (name.starts_with(' ')) name.remove_prefix(1);
  // Tested after trimming, so blanks around a keyword do not count against it.
  if (std::ssize(name) > MAX_NAME) return std::nullopt;

  const int64_t units = name.empty() ? 0 : copy_wide(name, out);
  out[units] = 0;
  return units;
}

}  // namespace

rng_status rng_select_method(const void* name, int32_t length, rng_method* record, uint64_t flags) {
  if (!record) return RNG_ST_OK;
  const auto install_default = [&](rng_status status) {
    rng_mthybrid_create(record, flags);
    return status;
  };

  // Serves as scratch space. The look-up is finished with it before create runs, and `row` points
  // into the static table, so filling the record cannot disturb the choice.
  char16_t* wanted = record->keyword_w;
  std::optional<int64_t> units =
      flags & RNG_SF_WIDE_NAME ? copy_trimmed(static_cast<const char16_t*>(name), length, wanted)
                               : copy_trimmed(static_cast<const char*>(name), length, wanted);
  if (!units) return install_default(RNG_ST_UNKNOWN_METHOD);
  if (*units == 0) units = zqnrtget(u"OSENV.QEB_RNG_METHOD", 0, wanted, MAX_NAME);
  if (*units == 0) return install_default(RNG_ST_OK);

  const keyword_row* row = find_row({wanted, static_cast<size_t>(*units)});
  if (!row) return install_default(RNG_ST_UNKNOWN_METHOD);
  row->create(record, flags);
  // Comparing the function covers RDRAND, HARD, HARDWARE and TRNG together. The default then
  // overwrites the record just filled.
  if (row->create == rng_rdrand_create && !rng_rdrand_available()) {
    return install_default(RNG_ST_NO_HARDWARE_RNG);
  }
  return RNG_ST_OK;
}

// The match is exact and reads keyword_w up to its NUL, so the record must hold the method's own
// keyword, not an alias. Without a matching row the state is left alone.
void rng_avoid_constant_sequence(const rng_method& method, void* state) {
  for (const keyword_row& row : rng_method_keywords) {
    if (row.avoid_constant && row.keyword == method.keyword_w) row.avoid_constant(state);
  }
}
