// The lists are what a person reviews; the compiler turns them into two-level tables of deltas.

#include "host/case_tables.h"

#include <array>
#include <cstdint>
#include <span>

namespace {

/// Capitals `first` to `last`, whose small letters start at `first_small` and map back. Where
/// `first_small` directly follows `first`, capitals and small letters alternate.
struct case_run {
  char16_t first, last, first_small;
};

struct mapping {
  char16_t from, to;
};

// clang-format off
constexpr case_run RUNS[] = {
    // Latin
    {0x0041, 0x005A, 0x0061}, {0x00C0, 0x00D6, 0x00E0}, {0x00D8, 0x00DE, 0x00F8},
    {0x0100, 0x012E, 0x0101}, {0x0132, 0x0136, 0x0133}, {0x0139, 0x0147, 0x013A},
    {0x014A, 0x0176, 0x014B}, {0x0178, 0x0178, 0x00FF}, {0x0179, 0x017D, 0x017A},
    {0x0182, 0x0184, 0x0183}, {0x0187, 0x0187, 0x0188}, {0x018B, 0x018B, 0x018C},
    {0x0191, 0x0191, 0x0192}, {0x0198, 0x0198, 0x0199}, {0x01A0, 0x01A4, 0x01A1},
    {0x01A7, 0x01A7, 0x01A8}, {0x01AC, 0x01AC, 0x01AD}, {0x01AF, 0x01AF, 0x01B0},
    {0x01B3, 0x01B5, 0x01B4}, {0x01B8, 0x01B8, 0x01B9}, {0x01BC, 0x01BC, 0x01BD},
    {0x01C4, 0x01C4, 0x01C6}, {0x01C7, 0x01C7, 0x01C9}, {0x01CA, 0x01CA, 0x01CC},
    {0x01CD, 0x01DB, 0x01CE}, {0x01DE, 0x01EE, 0x01DF}, {0x01F1, 0x01F1, 0x01F3},
    {0x01F4, 0x01F4, 0x01F5}, {0x01FA, 0x0216, 0x01FB}, {0x1E00, 0x1E94, 0x1E01},
    {0x1EA0, 0x1EF8, 0x1EA1},
    // Greek and Coptic
    {0x0386, 0x0386, 0x03AC}, {0x0388, 0x038A, 0x03AD}, {0x038C, 0x038C, 0x03CC},
    {0x038E, 0x038F, 0x03CD}, {0x0391, 0x03A1, 0x03B1}, {0x03A3, 0x03AB, 0x03C3},
    {0x03E2, 0x03EE, 0x03E3},
    // Polytonic Greek
    {0x1F08, 0x1F0F, 0x1F00}, {0x1F18, 0x1F1D, 0x1F10}, {0x1F28, 0x1F2F, 0x1F20},
    {0x1F38, 0x1F3F, 0x1F30}, {0x1F48, 0x1F4D, 0x1F40}, {0x1F59, 0x1F59, 0x1F51},
    {0x1F5B, 0x1F5B, 0x1F53}, {0x1F5D, 0x1F5D, 0x1F55}, {0x1F5F, 0x1F5F, 0x1F57},
    {0x1F68, 0x1F6F, 0x1F60}, {0x1F88, 0x1F8F, 0x1F80}, {0x1F98, 0x1F9F, 0x1F90},
    {0x1FA8, 0x1FAF, 0x1FA0}, {0x1FB8, 0x1FB9, 0x1FB0}, {0x1FBA, 0x1FBB, 0x1F70},
    {0x1FBC, 0x1FBC, 0x1FB3}, {0x1FC8, 0x1FCB, 0x1F72}, {0x1FCC, 0x1FCC, 0x1FC3},
    {0x1FD8, 0x1FD9, 0x1FD0}, {0x1FDA, 0x1FDB, 0x1F76}, {0x1FE8, 0x1FE9, 0x1FE0},
    {0x1FEA, 0x1FEB, 0x1F7A}, {0x1FEC, 0x1FEC, 0x1FE5}, {0x1FFA, 0x1FFB, 0x1F7C},
    {0x1FFC, 0x1FFC, 0x1FF3},
    // Cyrillic
    {0x0401, 0x040C, 0x0451}, {0x040E, 0x040F, 0x045E}, {0x0410, 0x042F, 0x0430},
    {0x0460, 0x0480, 0x0461}, {0x0490, 0x04BE, 0x0491}, {0x04C1, 0x04C3, 0x04C2},
    {0x04C7, 0x04C7, 0x04C8}, {0x04CB, 0x04CB, 0x04CC}, {0x04D0, 0x04EA, 0x04D1},
    {0x04EE, 0x04F4, 0x04EF}, {0x04F8, 0x04F8, 0x04F9},
    // Armenian, Roman numerals, circled letters, full-width letters
    {0x0531, 0x0556, 0x0561}, {0x2160, 0x216F, 0x2170}, {0x24B6, 0x24CF, 0x24D0},
    {0xFF21, 0xFF3A, 0xFF41},
};

/// Georgian capitals have a lower case, but nothing maps back to them.
constexpr case_run GEORGIAN{0x10A0, 0x10C5, 0x10D0};

/// The title-case digraphs, turned e and the Greek symbol forms map one way only.
constexpr mapping UPPER_ONLY[] = {
    {0x01C5, 0x01C4}, {0x01C8, 0x01C7}, {0x01CB, 0x01CA}, {0x01F2, 0x01F1}, {0x01DD, 0x018E},
    {0x03D0, 0x0392}, {0x03D1, 0x0398}, {0x03D5, 0x03A6}, {0x03D6, 0x03A0}, {0x03F0, 0x039A},
    {0x03F1, 0x03A1},
};
constexpr mapping LOWER_ONLY[] = {
    {0x01C5, 0x01C6}, {0x01C8, 0x01C9}, {0x01CB, 0x01CC}, {0x01F2, 0x01F3},
};

/// Letters too far from their capital for an 8-bit delta. All but the first also map back.
constexpr std::array<mapping, 20> UPPER_EXCEPTIONS{{
    {0x017F, 0x0053}, {0x0253, 0x0181}, {0x0254, 0x0186}, {0x0257, 0x018A}, {0x0258, 0x018E},
    {0x0259, 0x018F}, {0x025B, 0x0190}, {0x0260, 0x0193}, {0x0263, 0x0194}, {0x0268, 0x0197},
    {0x0269, 0x0196}, {0x026F, 0x019C}, {0x0272, 0x019D}, {0x0283, 0x01A9}, {0x0288, 0x01AE},
    {0x028A, 0x01B1}, {0x028B, 0x01B2}, {0x0292, 0x01B7}, {0x1F78, 0x1FF8}, {0x1F79, 0x1FF9},
}};

/// First units of the blocks that hold mappings.
constexpr char16_t MAPPED_BLOCKS[] = {
    0x0000, 0x0080, 0x0100, 0x0180, 0x0200, 0x0280, 0x0380, 0x0400, 0x0480, 0x0500,
    0x0580, 0x1080, 0x1E00, 0x1E80, 0x1F00, 0x1F80, 0x2100, 0x2480, 0xFF00,
};
// clang-format on

constexpr auto LOWER_EXCEPTIONS = [] {
  std::array<mapping, UPPER_EXCEPTIONS.size() - 1> reversed{};
  for (size_t i = 0; i < reversed.size(); ++i) {
    reversed[i] = {UPPER_EXCEPTIONS[i + 1].to, UPPER_EXCEPTIONS[i + 1].from};
  }
  return reversed;
}();

constexpr int BLOCK_SIZE = 128;
constexpr int16_t NO_MAPPINGS = -1;
constexpr int8_t SEE_EXCEPTIONS = -128;

/// For each block of units, where its deltas start in either table.
constexpr auto BLOCK_INDEX = [] {
  std::array<int16_t, 0x10000 / BLOCK_SIZE> index{};
  index.fill(NO_MAPPINGS);
  int16_t offset = 0;
  for (const char16_t first : MAPPED_BLOCKS) {
    index[first / BLOCK_SIZE] = offset;
    offset += BLOCK_SIZE;
  }
  return index;
}();

/// One direction of the mapping.
class case_table {
 public:
  constexpr explicit case_table(std::span<const mapping> exceptions) : exceptions_(exceptions) {
    for (const mapping& exception : exceptions) deltas_[position(exception.from)] = SEE_EXCEPTIONS;
  }

  constexpr void add(int from, int to) { deltas_[position(from)] = static_cast<int8_t>(to - from); }

  char16_t map(char16_t unit) const {
    if (BLOCK_INDEX[unit / BLOCK_SIZE] == NO_MAPPINGS) return unit;
    const int8_t delta = deltas_[position(unit)];
    if (delta != SEE_EXCEPTIONS) return static_cast<char16_t>(unit + delta);

    char16_t mapped = unit;
    for (const mapping& exception : exceptions_) {
      if (exception.from == unit) mapped = exception.to;
    }
    return mapped;
  }

 private:
  static constexpr int position(int unit) {
    return BLOCK_INDEX[unit / BLOCK_SIZE] + unit % BLOCK_SIZE;
  }

  std::array<int8_t, std::size(MAPPED_BLOCKS) * BLOCK_SIZE> deltas_{};
  std::span<const mapping> exceptions_;
};

template <class Visit>
constexpr void for_each_pair(const case_run& run, Visit visit) {
  const int distance = run.first_small - run.first;
  for (int capital = run.first; capital <= run.last; capital += distance == 1 ? 2 : 1) {
    visit(capital, capital + distance);
  }
}

constexpr case_table UPPER = [] {
  case_table table(UPPER_EXCEPTIONS);
  for (const case_run& run : RUNS) {
    for_each_pair(run, [&](int capital, int small) { table.add(small, capital); });
  }
  for (const mapping& one_way : UPPER_ONLY) table.add(one_way.from, one_way.to);
  return table;
}();

constexpr case_table LOWER = [] {
  case_table table(LOWER_EXCEPTIONS);
  const auto add = [&](int capital, int small) { table.add(capital, small); };
  for (const case_run& run : RUNS) for_each_pair(run, add);
  for_each_pair(GEORGIAN, add);
  for (const mapping& one_way : LOWER_ONLY) table.add(one_way.from, one_way.to);
  return table;
}();

}  // namespace

char16_t host_builtin_upper(char16_t unit) { return UPPER.map(unit); }
char16_t host_builtin_lower(char16_t unit) { return LOWER.map(unit); }
