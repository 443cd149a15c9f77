/*
 * Measures, compares, upper-cases and widens text. Upper-casing and widening reach the host
 * through `host_services` without testing it, so a table must be set before either is called;
 * lengths and comparison never touch it.
 */
#include "host/text.h"

#include <algorithm>

#include "host/case_tables.h"
#include "host/log.h"
#include "host/table.h"

int64_t host_strlen8(const char* text) { return text ? std::ssize(std::string_view(text)) : 0; }

int64_t host_strlen16(const char16_t* text) {
  return text ? std::ssize(std::u16string_view(text)) : 0;
}

int64_t host_trimmed_len16(std::u16string_view text) {
  while (text.ends_with(u' ')) text.remove_suffix(1);
  return std::ssize(text);
}

void host_upper16(std::span<char16_t> text) {
  host_casemap* casemap = host_services->casemap;
  for (char16_t& unit : text) {
    // ASCII stays with the built-in table even when the host has a case map.
    unit = casemap && unit > 127
               ? static_cast<char16_t>(casemap->map_char(casemap, unit, HOST_CASE_UPPER))
               : host_builtin_upper(unit);
  }
}

bool host_equal_nocase16(std::u16string_view a, std::u16string_view b) {
  return std::ranges::equal(a, b, {}, host_builtin_lower, host_builtin_lower);
}

int64_t host_widen8(const char* text, char16_t* out, int64_t n) {
  const host_text_conv* services = host_services->text_conv;
  host_transcoder* transcoder = services ? services->transcoder : nullptr;
  if (!transcoder) return 0;

  int64_t bytes = 0;
  const host_status status = transcoder->convert(transcoder, text, n, out, 2 * n, &bytes, 0);
  host_log_status(status);
  // Bytes become units: with `n` at 5, a reported 10 gives 5, and 14 is held to 5. A failure
  // discards whatever was converted.
  return status == HOST_ST_OK ? std::clamp<int64_t>(bytes / 2, 0, n) : 0;
}
