/*
 * Reads and writes named values through the host's get and set calls, with error reports and
 * optional traces. Helpers build a key_access for their key, which carries the helper's name into
 * both. Integers are tried as integers first; on a type mismatch, reading goes on through
 * read_text and parse_count, and writing sends the digits as text. zqnrlimit reads through
 * count_down and then stores with zqnrlset, as two separate host calls. zqnrlook compares a
 * trimmed, upper-cased word with the caller's table and empties the key when none matches.
 */
#include "rng/name_value.h"

#include <algorithm>
#include <array>
#include <optional>

#include "host/log.h"
#include "host/table.h"
#include "host/text.h"
#include "rng/status.h"

namespace {

constexpr std::u16string_view DEBUG_KEY = u"OSENV.QEB_ZQNR_DEBUG";
constexpr const char16_t* GET = u"zqNameValueGet";
constexpr const char16_t* SET = u"zqNameValueSet";

/// Stands for a count that is missing or unusable; such a countdown starts again.
constexpr QEBLONG NO_NUMBER = -666;
// count_down takes one off in the same call, so a restarted countdown first returns 99.
constexpr QEBLONG RESTART_COUNT = 100;
/// A count in a text is read through a double, which is exact up to here.
constexpr int64_t LARGEST_TEXT_NUMBER = int64_t{1} << 53;

using text_buffer = std::array<char16_t, 100>;

bool is_failure(host_status status) { return status != HOST_ST_OK && status != HOST_ST_NOT_FOUND; }

bool is_type_mismatch(host_status status) {
  return status == HOST_ST_BAD_ARGUMENT || status == HOST_ST_WRONG_TYPE;
}

bool is_defined(std::u16string_view key) {
  return host_services->name_defined(host_services, key.data(), std::ssize(key)) != 0;
}

// A null key becomes a view whose data() is null, which read_text tests for; the length alone
// could not tell it from an empty key.
std::u16string_view measured(const char16_t* key, int32_t length) {
  if (!key) return {};
  return {key, static_cast<size_t>(length > 0 ? length : host_strlen16(key))};
}

/// One helper's dealings with one key, and what it tells the host about them under its own name.
class key_access {
 public:
  // Keeps the pointer and the view without copying, so both must outlive the object. The debug key
  // is looked up once here, and the answer holds for the object's lifetime.
  key_access(const char* helper, std::u16string_view key)
      : helper_(helper), key_(key), debugging_(is_defined(DEBUG_KEY)) {}

  host_status get(host_value_type type, void* buffer, int64_t& size) const {
    return host_services->zqNameValueGet(host_services, key_.data(), std::ssize(key_), type, buffer,
                                         &size);
  }

  /// Changes `number` only on success.
  template <class Number>
  host_status get_number(host_value_type type, Number& number) const {
    // The host fills a copy, so whatever a failed call leaves there never reaches the caller's
    // default.
    Number stored = number;
    int64_t size = sizeof stored;
    const host_status status = get(type, &stored, size);
    if (status == HOST_ST_OK) number = stored;
    return status;
  }

  host_status set(host_value_type type, const void* buffer, int64_t size) const {
    return host_services->zqNameValueSet(host_services, key_.data(), std::ssize(key_), 1, type,
                                         buffer, size, 0, 0);
  }

  host_status set_text(std::u16string_view text) const {
    return set(HOST_VALUE_TEXT, text.data(), std::ssize(text) * int64_t{sizeof(ZQChar)});
  }

  /// Does nothing unless `status` is a failure.
  void report(const char16_t* operation, host_status status) const {
    host_log* log = host_sink();
    if (!log || !is_failure(status)) return;
    const host_status printed = host_log_printf(log, HOST_LEVEL_ERROR, u"%s failed for %.*S in %hs",
                                                operation, key_.size(), key_.data(), helper_);
    host_log_status(status);
    host_log_status(printed);
  }

  /// The sink when the debug key exists, else null.
  host_log* debug_sink() const { return debugging_ ? host_sink() : nullptr; }

  /// `format` begins with the helper and the key, "%hs(%.*S)".
  template <class... Values>
  void trace(const char16_t* format, Values... values) const {
    if (host_log* log = debug_sink()) {
      host_log_printf(log, HOST_LEVEL_INFO, format, helper_, key_.size(), key_.data(), values...);
    }
  }

  void trace_number(QEBLONG number) const { trace(u"%hs(%.*S)=%lli", number); }

 private:
  const char* helper_;
  std::u16string_view key_;
  bool debugging_;
};

// The result views `buffer` up to its first NUL, so it lives no longer than the buffer.
std::u16string_view read_text(std::u16string_view key, std::span<char16_t> buffer) {
  const key_access access("zqnrtget", key);
  if (buffer.empty()) return {};
  // Terminated before the early return, so a null key or a one-unit buffer still yields an empty
  // text.
  buffer[0] = 0;
  if (buffer.size() < 2 || !key.data()) return {};

  // One unit is held back for the terminator: a buffer of 100 offers 99 units to the host.
  const int64_t offered = (std::ssize(buffer) - 1) * int64_t{sizeof(ZQChar)};
  int64_t size = offered;
  const host_status status = access.get(HOST_VALUE_TEXT, buffer.data(), size);
  // A host that shortens a long text may still report its full size.
  const int64_t stored = status == HOST_ST_OK ? std::clamp<int64_t>(size, 0, offered) : 0;
  // The division drops an odd last byte. After a failure `stored` is 0, which clears anything the
  // host wrote.
  buffer[stored / sizeof(ZQChar)] = 0;

  access.report(GET, status);
  access.trace(u"%hs(%.*S)='%s'", buffer.data());
  return {buffer.data(), static_cast<size_t>(host_strlen16(buffer.data()))};
}

/// A whole number with an optional sign and an optional fraction of zeros, between blanks.
std::optional<QEBLONG> parse_count(std::u16string_view text) {
  const auto skip = [&](char16_t unit) {
    if (!text.starts_with(unit)) return false;
    text.remove_prefix(1);
    return true;
  };
  const auto skip_all = [&](char16_t unit) {
    while (text.starts_with(unit)) text.remove_prefix(1);
  };
  const auto at_digit = [&] { return !text.empty() && text[0] >= u'0' && text[0] <= u'9'; };

  skip_all(u' ');
  const bool negative = skip(u'-');
  if (!negative) skip(u'+');
  if (!at_digit()) return std::nullopt;

  constexpr auto LARGEST = static_cast<double>(LARGEST_TEXT_NUMBER);
  double magnitude = 0;
  for (; at_digit(); text.remove_prefix(1)) {
    magnitude = magnitude * 10 + (text[0] - u'0');
    // A large negative number is refused, while a positive one past 2^53 is capped there without
    // reading the rest: a huge limit stays huge.
    if (negative && magnitude >= LARGEST) return std::nullopt;
    if (magnitude > LARGEST) return LARGEST_TEXT_NUMBER;
  }

  // "12." and "12.00" give 12; "12.5" leaves the 5 behind and is refused below.
  if (skip(u'.')) skip_all(u'0');
  skip_all(u' ');
  if (!text.empty()) return std::nullopt;
  return static_cast<QEBLONG>(negative ? -magnitude : magnitude);
}

/// The count in a key that answered a request for an integer with `mismatch`.
QEBLONG read_count_as_text(const key_access& access, std::u16string_view key,
                           host_status mismatch) {
  text_buffer buffer;
  const std::u16string_view text = read_text(key, buffer);
  if (access.debug_sink()) host_log_status(mismatch);
  // Only now is the mismatch an error, because the text gave nothing to parse.
  if (text.empty()) {
    access.report(GET, mismatch);
    return NO_NUMBER;
  }

  if (const std::optional<QEBLONG> count = parse_count(text)) return *count;
  if (host_log* log = host_sink()) {
    host_log_message(log, HOST_LEVEL_ERROR, RNG_MSG_NV_BAD_NUMBER, text.size(), text.data(),
                     key.size(), key.data(), -LARGEST_TEXT_NUMBER, LARGEST_TEXT_NUMBER);
  }
  return NO_NUMBER;
}

/// An integer, or a text that spells one (as a setting from the environment does); else NO_NUMBER.
QEBLONG zqnrlget(std::u16string_view key) {
  const key_access access("zqnrlget", key);
  QEBLONG number = NO_NUMBER;
  const host_status status = access.get_number(HOST_VALUE_LONG, number);
  if (is_type_mismatch(status)) {
    number = read_count_as_text(access, key, status);
  } else {
    access.report(GET, status);
  }
  access.trace_number(number);
  return number;
}

/// Writes an integer, as a text if the key holds one. That takes the sink, which does the spelling.
host_status zqnrlset(std::u16string_view key, QEBLONG number) {
  const key_access access("zqnrlset", key);
  access.trace_number(number);
  host_status status = access.set(HOST_VALUE_LONG, &number, sizeof number);

  if (host_log* log = host_sink(); log && is_type_mismatch(status)) {
    // The longest 64-bit number, -9223372036854775808, takes 20 units.
    std::array<char16_t, 24> buffer{};
    int64_t written = 0;
    host_log_write(log, u"%lli", buffer, written, number);
    const std::u16string_view text(buffer.data(), std::clamp<int64_t>(written, 0, buffer.size()));

    if (access.debug_sink()) host_log_status(status);
    access.trace(u"%hs(%.*S)='%.*S'", text.size(), text.data());
    // Replaces the first status, so a successful second attempt hides the mismatch from the report
    // and the caller.
    status = access.set_text(text);
  }
  access.report(SET, status);
  return status;
}

host_status zqnrtset(std::u16string_view key, std::u16string_view text) {
  const key_access access("zqnrtset", key);
  const host_status status = access.set_text(text);
  access.report(SET, status);
  return status;
}

// Gives the next count without storing it. zqnrlimit calls this only for a key that exists, so
// NO_NUMBER here normally means a value that cannot be read as a count. Counts go 2, 1, 0, -1 and
// then stay at -1.
QEBLONG count_down(const key_access& access, std::u16string_view key) {
  QEBLONG count = zqnrlget(key);
  if (count == NO_NUMBER) {
    if (host_log* log = access.debug_sink()) {
      host_log_printf(log, HOST_LEVEL_ERROR,
                      u"zqNameValueGet failed for %.*S in %hs. "
                      u"The existing value may not be a ZQChar string or QEBLONG.",
                      key.size(), key.data(), "zqnrlimit");
    }
    count = RESTART_COUNT;
  }

  count = count > 0 ? count - 1 : -1;
  // Only the step from 1 to 0 sends the note, so it appears once per countdown.
  if (host_log* log = host_sink(); log && count == 0) {
    host_log_message(log, HOST_LEVEL_NOTE, RNG_MSG_NV_LIMIT_REACHED, key.size(), key.data());
  }
  return count;
}

/// A generous limit must not wrap into a negative count, which would silence every message.
int32_t saturated(int64_t count) {
  // 3,000,000,000 becomes 2,147,483,647, where a plain cast would give -1,294,967,296.
  return static_cast<int32_t>(std::clamp<int64_t>(count, INT32_MIN, INT32_MAX));
}

// Expects `word` trimmed and in upper case, since the comparison is exact. The first match wins,
// and an empty result keeps "no match" apart from a match whose value equals the fallback.
std::optional<int32_t> choose(const key_access& access, std::u16string_view word,
                              std::span<const zqnr_choice> choices) {
  for (const auto& [keyword, value] : choices) {
    const bool matches = word == keyword;
    access.trace(matches ? u"%hs(%.*S) '%.*S' == '%.*S' %i" : u"%hs(%.*S) '%.*S' != '%.*S' %i",
                 word.size(), word.data(), keyword.size(), keyword.data(), value);
    if (matches) return value;
  }
  return std::nullopt;
}

// Emptying the key makes the next look-up find no word and fall back in silence. Without a sink
// the key is left as it is, so the word can still be reported later.
void reject_word(std::u16string_view key, std::u16string_view word) {
  host_log* log = host_sink();
  if (!log) return;
  const host_status sent = host_log_message(log, HOST_LEVEL_ERROR, RNG_MSG_NV_NO_MATCH, word.size(),
                                            word.data(), key.size(), key.data());
  if (const host_status status = zqnrtset(key, u""); is_failure(status)) host_log_status(status);
  host_log_status(sent);
}

}  // namespace

int32_t zqnrtget(const char16_t* key, int32_t length, char16_t* buffer, int32_t capacity) {
  const std::span<char16_t> room(buffer, std::max(capacity, 0));
  return static_cast<int32_t>(read_text(measured(key, length), room).size());
}

// Asks for a double only, with no second try as text: a mismatch is reported and the fallback
// returned.
double zqnrdget(const char16_t* key, int32_t length, double fallback) {
  const key_access access("zqnrdget", measured(key, length));
  if (!key) return fallback;

  double value = fallback;
  access.report(GET, access.get_number(HOST_VALUE_DOUBLE, value));
  access.trace(u"%hs(%.*S)=%20g", value);
  return value;
}

int32_t zqnrlimit(const char16_t* key, int32_t length, int64_t initial) {
  const std::u16string_view name = measured(key, length);
  const key_access access("zqnrlimit", name);
  if (!key) return saturated(initial);

  // A new key takes `initial` uncounted: with 100, the calls return 100, 99 and so on to 0, which
  // is 101 results before the first -1.
  const QEBLONG count = is_defined(name) ? count_down(access, name) : initial;
  if (const host_status status = zqnrlset(name, count); is_failure(status)) host_log_status(status);
  access.trace_number(count);
  return saturated(count);
}

int32_t zqnrlook(const char16_t* key, int32_t length, int32_t fallback,
                 std::span<const zqnr_choice> choices) {
  const std::u16string_view name = measured(key, length);
  const key_access access("zqnrlook", name);
  if (!key) return fallback;

  text_buffer buffer;
  // `word` views the buffer, so the upper-casing below shows through it. The key itself keeps its
  // spelling.
  const std::u16string_view word(buffer.data(), host_trimmed_len16(read_text(name, buffer)));
  host_upper16({buffer.data(), word.size()});

  std::optional<int32_t> choice;
  if (!word.empty()) {
    choice = choose(access, word, choices);
    if (!choice) reject_word(name, word);
  }
  const int32_t result = choice.value_or(fallback);
  access.trace(u"%hs(%.*S)=%i '%.*S'", result, word.size(), word.data());
  return result;
}
