/*
 * Converts text between encodings and fills printf-like formats. `render` copies plain units and
 * hands what follows a percent sign to `convert`, which advances both the format and the slot
 * pointer, so the slots must match the conversions in number and order. Numbers are printed as
 * narrow text and then pass through `widen`.
 */
#include "reference_host/text.h"

#include <bit>
#include <optional>
#include <sstream>

namespace reference {
namespace {

// A double gets the stream's default of six significant digits, so 0.1234567 gives 0.123457.
template <class Number>
std::u16string digits(Number number, std::ios_base& (*base)(std::ios_base&) = std::dec) {
  std::ostringstream text;
  text << base << number;
  return widen(text.str());
}

/// Takes one conversion off the front of `format`, and its slots off `arguments`.
std::optional<std::u16string> convert(std::u16string_view& format, const uint64_t*& arguments) {
  const auto is = [&](std::u16string_view conversion) {
    if (!format.starts_with(conversion)) return false;
    format.remove_prefix(conversion.size());
    return true;
  };

  if (is(u"hs")) return widen(std::bit_cast<const char*>(*arguments++));
  if (is(u"s")) return std::bit_cast<const char16_t*>(*arguments++);
  if (is(u".*S")) {
    // Two slots are used, the length in units and then the pointer, so the text needs no
    // terminator.
    const uint64_t length = *arguments++;
    return std::u16string(std::bit_cast<const char16_t*>(*arguments++), length);
  }
  if (is(u"lli")) return digits(static_cast<int64_t>(*arguments++));
  if (is(u"llu")) return digits(*arguments++);
  if (is(u"llx")) return digits(*arguments++, std::hex);
  // Only the low 32 bits of the slot count, so 0xFFFFFFFF prints as -1.
  if (is(u"i")) return digits(static_cast<int32_t>(*arguments++));
  if (is(u"x")) return digits(static_cast<uint32_t>(*arguments++), std::hex);
  if (is(u"g")) return digits(std::bit_cast<double>(*arguments++));
  return std::nullopt;
}

}  // namespace

std::u16string widen(std::string_view text) {
  std::u16string wide;
  // `char` may be signed; without the cast, byte 0xE9 could become 0xFFE9 in place of 0x00E9.
  for (const char c : text) wide += static_cast<unsigned char>(c);
  return wide;
}

std::string to_utf8(std::u16string_view text) {
  std::string bytes;
  const auto put = [&](int byte) { bytes += static_cast<char>(byte); };
  for (const char16_t unit : text) {
    if (unit < 0x80) {
      put(unit);
    } else if (unit < 0x800) {
      put(0xC0 | unit >> 6);
      put(0x80 | (unit & 0x3F));
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      put('?');
    } else {
      // U+20AC becomes E2 82 AC, from its top 4, middle 6 and low 6 bits.
      put(0xE0 | unit >> 12);
      put(0x80 | (unit >> 6 & 0x3F));
      put(0x80 | (unit & 0x3F));
    }
  }
  return bytes;
}

char16_t to_upper(char16_t unit) {
  // Each of these runs of small letters lies 32 above its capitals.
  constexpr std::u16string_view RUNS[] = {u"az", u"àö", u"øþ", u"αρ", u"σω", u"ая"};
  // The gaps between the runs matter: the division sign 0xF7 and the final sigma 0x3C2 must stay
  // as they are.
  for (const std::u16string_view run : RUNS) {
    if (unit >= run.front() && unit <= run.back()) return static_cast<char16_t>(unit - 32);
  }
  return unit;
}

std::u16string render(std::u16string_view format, const uint64_t* arguments) {
  std::u16string text;
  while (!format.empty()) {
    const char16_t unit = format.front();
    format.remove_prefix(1);
    if (unit != u'%') {
      text += unit;
      continue;
    }

    // The width only pads on the left: `%5i` with 42 gives three spaces and `42`, and a longer
    // field is not cut.
    size_t width = 0;
    for (; !format.empty() && format[0] >= u'0' && format[0] <= u'9'; format.remove_prefix(1)) {
      width = 10 * width + (format[0] - u'0');
    }
    // An unknown conversion uses no slot; `%q` comes out as written, because the `q` stays in the
    // format and is copied next.
    const std::u16string field = convert(format, arguments).value_or(u"%");
    if (field.size() < width) text.append(width - field.size(), u' ');
    text += field;
  }
  return text;
}

}  // namespace reference
