// Settings and counters in the host's name/value registry.
//
// A key is UTF-16 with its length in characters; a length of 0 or less means NUL-terminated. A key
// that is null or does not exist gives the default in silence. Any other failure gives the default
// too, and is reported on the message sink. While the key "OSENV.QEB_ZQNR_DEBUG" exists, every call
// prints a trace.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

/// Reads a text into `buffer`, whose `capacity` in units includes the terminator, and returns its
/// length. Whatever happens, a buffer of at least one unit is left holding a terminated text.
int32_t zqnrtget(const char16_t* key, int32_t length, char16_t* buffer, int32_t capacity);

/// Reads a double.
double zqnrdget(const char16_t* key, int32_t length, double fallback);

/// Counts a key down by one, to -1 at the least, and returns the new count saturated to 32 bits.
/// A key that does not exist is created holding `initial`, which is then the result. Reaching 0
/// sends RNG_MSG_NV_LIMIT_REACHED.
int32_t zqnrlimit(const char16_t* key, int32_t length, int64_t initial);

struct zqnr_choice {
  /// In upper case.
  std::u16string_view keyword;
  int32_t value;
};

/// The value of the keyword that a key holds, in any case and with any trailing blanks. Another
/// word is reported once: the key is emptied after RNG_MSG_NV_NO_MATCH.
int32_t zqnrlook(const char16_t* key, int32_t length, int32_t fallback,
                 std::span<const zqnr_choice> choices);
