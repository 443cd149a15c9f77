/*
 * Checks the built-in case tables and the two text helpers that call on host services. The helpers
 * are tried with a service that answers, and again after it is refused or its pointer in the host
 * table is cleared, which shows when they fall back on the built-in tables and when they give up.
 */
#include "host/text.h"

#include <gmock/gmock.h>

#include <string>

#include "host/case_tables.h"
#include "support/test_host.h"

namespace {

TEST(CaseTables, MapTheLettersOfEarlyUnicode) {
  // Mappings need not be mutual: 0x03D0 goes up to 0x0392, yet is its own lower case. The pair
  // 0x018E and 0x0258 differs from current Unicode, which lowers 0x018E to 0x01DD.
  const struct {
    char16_t unit, upper, lower;
  } rows[] = {
      {u'a', u'A', u'a'},       {u'Z', u'Z', u'z'},       {u'@', u'@', u'@'},
      {u'{', u'{', u'{'},       {0x00E0, 0x00C0, 0x00E0}, {0x00FF, 0x0178, 0x00FF},
      {0x017F, 0x0053, 0x017F}, {0x01C5, 0x01C4, 0x01C6}, {0x018E, 0x018E, 0x0258},
      {0x0258, 0x018E, 0x0258}, {0x0391, 0x0391, 0x03B1}, {0x03D0, 0x0392, 0x03D0},
      {0x03D5, 0x03A6, 0x03D5}, {0x0430, 0x0410, 0x0430}, {0x0531, 0x0531, 0x0561},
      {0x10C5, 0x10C5, 0x10F5}, {0x10D0, 0x10D0, 0x10D0}, {0x1E01, 0x1E00, 0x1E01},
      {0x1F80, 0x1F88, 0x1F80}, {0x1FF8, 0x1FF8, 0x1F78}, {0x2160, 0x2160, 0x2170},
      {0x24D0, 0x24B6, 0x24D0}, {0xFF21, 0xFF21, 0xFF41},
  };
  for (const auto& [unit, upper, lower] : rows) {
    // The plus turns the char16_t into an int, which a stream prints as a number.
    EXPECT_EQ(host_builtin_upper(unit), upper) << std::hex << +unit;
    EXPECT_EQ(host_builtin_lower(unit), lower) << std::hex << +unit;
  }

  // The loop also visits the literal's terminating zero, which has to map to itself too.
  for (const char16_t unit :
       u"\u00B5\u0130\u0131\u0218\u0233\u0345\u03C2\u1E9B\u1FBE\u2126\u212A") {
    EXPECT_TRUE(host_builtin_upper(unit) == unit && host_builtin_lower(unit) == unit) << +unit;
  }
}

// Method selection counts on this: no look-alike from outside ASCII can spell a keyword.
TEST(CaseTables, LeadIntoAsciiOnlyFromTheLongS) {
  // The loop ends when the unit wraps from 0xFFFF to 0.
  for (char16_t unit = 128; unit != 0; ++unit) {
    EXPECT_GE(host_builtin_lower(unit), 128) << +unit;
    EXPECT_EQ(host_builtin_upper(unit) < 128, unit == 0x017F) << +unit;
  }
}

TEST(HostText, UpperCasingAsksTheHostOnlyOutsideAscii) {
  test_host host;
  // The map answers every unit with a marker, so a letter that comes out as itself in upper case
  // was never passed to it.
  host.table.casemap->map_char = [](host_casemap*, uint32_t, int32_t direction) -> uint32_t {
    return direction == 1 ? u'#' : u'?';
  };
  std::u16string with_map = u"aé1", without_map = with_map;
  host_upper16(with_map);
  host.table.casemap = nullptr;
  host_upper16(without_map);

  EXPECT_EQ(with_map, u"A#1");
  EXPECT_EQ(without_map, u"AÉ1");
}

TEST(HostText, WideningGivesNothingWithoutAWorkingConverter) {
  test_host host;
  std::u16string out = u"....";
  // The count is the room in the output: three units are written, and the fourth stays as it was,
  // with no terminator.
  EXPECT_EQ(host_widen8("abcd", out.data(), 3), 3);
  EXPECT_EQ(out, u"abc.");

  host.refuse(service::convert);
  EXPECT_EQ(host_widen8("abcd", out.data(), 3), 0);
  host.table.text_conv = nullptr;
  EXPECT_EQ(host_widen8("abcd", out.data(), 3), 0);
  // The two failures leave a single line between them.
  EXPECT_THAT(host.lines, testing::ElementsAre("4|Status 0x80001234."));
}

}  // namespace
