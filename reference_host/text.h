#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace reference {

/// Latin-1 to UTF-16.
std::u16string widen(std::string_view text);

/// UTF-16 to UTF-8; a character outside the Basic Multilingual Plane comes out as "??".
std::string to_utf8(std::u16string_view text);

/// Upper case of the ASCII, Latin-1, basic Greek and basic Cyrillic letters.
char16_t to_upper(char16_t unit);

/// Fills a format of the message sink from its 8-byte argument slots.
std::u16string render(std::u16string_view format, const uint64_t* arguments);

}  // namespace reference
