#pragma once

#include <cstdint>
#include <span>
#include <string_view>

/// Length of a NUL-terminated text; 0 for null.
int64_t host_strlen8(const char* text);
int64_t host_strlen16(const char16_t* text);

/// Length without the trailing U+0020 blanks.
int64_t host_trimmed_len16(std::u16string_view text);

/// Upper-cases in place, asking the host's case map about units outside ASCII when it has one.
void host_upper16(std::span<char16_t> text);

/// Compares by the built-in case tables alone, so the answer is the same under every host.
bool host_equal_nocase16(std::u16string_view a, std::u16string_view b);

/// Converts `n` characters into at most `n` units through the host, and returns how many it wrote:
/// 0 when the host has no converter or the converter fails.
int64_t host_widen8(const char* text, char16_t* out, int64_t n);
