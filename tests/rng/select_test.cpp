// Which method a name selects, and what its record then holds.

#include "rng/select.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <bit>
#include <string>

#include "reference_host/text.h"
#include "support/generator.h"
#include "support/test_host.h"

namespace {

using testing::ElementsAre;

constexpr uint64_t MAX32 = UINT32_MAX, MAX64 = UINT64_MAX;

// Which of the 35 slots are filled, in record order.
constexpr const char* NARROW = "xxxxxxxxxxxx--xxx-xxxxxx-----------";
// Differs from NARROW in slot 17, counted from 0, which is filled here.
constexpr const char* NATIVE = "xxxxxxxxxxxx--xxxxxxxxxx-----------";
// NARROW with slot 12 filled as well.
constexpr const char* JUMP32 = "xxxxxxxxxxxxx-xxx-xxxxxx-----------";
// The reverse of NARROW at the end: slots 19 to 23 are empty and the last eleven are filled.
constexpr const char* WIDE64 = "xxxxxxxxxxxx--xxx-x-----xxxxxxxxxxx";
// WIDE64 with slot 13 filled as well; the 32-bit counterpart uses slot 12 instead.
constexpr const char* JUMP64 = "xxxxxxxxxxxx-xxxx-x-----xxxxxxxxxxx";
// Fills both the 32-bit and the 64-bit groups, for the method whose word_bits is 0.
constexpr const char* EITHER = "xxxxxxxxxxxx--xxx-xxxxxxxxxxxxxxxxx";

// What a method's record must contain. The first name is the keyword that the record reports, even
// when the method was selected by one of the aliases after it. An empty description makes the
// creation message fall back to the keyword.
struct method_facts {
  std::vector<std::string> names;
  std::string description;
  uint32_t flags;
  int32_t word_bits, key_bytes, state_size;
  uint64_t max_seed, max_substream;
  const char* slots;
};

// clang-format off
const method_facts METHODS[] = {
    {{"MTHYBRID"}, "Hybrid 1998/2002 32-bit Mersenne Twister",
                                                  0x28AF, 32, 2496, 2500, MAX32, MAX32, NATIVE},
    {{"MT1998"}, "1998 32-bit Mersenne Twister",  0x28AF, 32, 2496, 2500, MAX32, MAX32, NATIVE},
    {{"MT32", "MT2002"}, "2002 32-bit Mersenne Twister",
                                                  0x28AF, 32, 2496, 2500, MAX32, MAX32, NATIVE},
    {{"MT64", "MT"}, "64-bit Mersenne Twister",   0x1157, 64, 2496, 2504, MAX64, MAX64, WIDE64},
    {{"XOR64"}, "64-bit XORSHIFT64*",             0x1017, 64, 8, 8, MAX64, 0, WIDE64},
    {{"XOR128"}, "64-bit XORSHIFT128+",           0x1017, 64, 16, 16, MAX64, 0, WIDE64},
    {{"XOR1024"}, "64-bit XORSHIFT1024*",         0x1017, 64, 128, 136, MAX64, 0, WIDE64},
    {{"XOR4096"}, "64-bit XORSHIFT4096*",         0x1017, 64, 512, 520, MAX64, 0, WIDE64},
    {{"XORGENS"}, "64-bit XORGENS*",              0x1013, 64, 0, 528, MAX64, 0, WIDE64},
    {{"FRY2X64", "TF2", "THREEFRY2X64"}, "64-bit Random123 2x64-bit Threefry",
                                                  0x1557, 64, 16, 56, MAX64, MAX64, JUMP64},
    {{"FRY2X32", "THREEFRY2X32"}, "32-bit Random123 2x32-bit Threefry",
                                                  0x0AAF, 32, 8, 28, MAX32, MAX32, JUMP32},
    {{"FRY4X64", "TF", "TF4", "THREEFRY", "THREEFRY4X64"}, "64-bit Random123 4x64-bit Threefry",
                                                  0x1557, 64, 32, 104, MAX64, MAX64, JUMP64},
    {{"PCG64I", "PCG"}, "64-bit PCG64i",          0x1057, 64, 8, 16, MAX64, MAX64 / 2, WIDE64},
    {{"PCG32I"}, "32-bit PCG32i",                 0x082F, 32, 4, 8, MAX32, MAX32 / 2, NARROW},
    {{"SUBKEY32"}, "32-bit Subtract Key",         0x082F, 32, 4, 8, MAX32, MAX32, NARROW},
    {{"SUBKEY64"}, "64-bit Subtract Key",         0x1057, 64, 8, 16, MAX64, MAX64, WIDE64},
    {{"BELQOR"}, "",                              0x080A, 31, 0, 4, MAX32, 0, NATIVE},
    {{"MH3"}, "64-bit Murmur Hash 3",             0x1017, 64, 8, 8, MAX64, 0, WIDE64},
    {{"RDRAND", "HARD", "HARDWARE", "TRNG"}, "Intel RDRAND",
                                                  0x3801, 0, 0, 0, 0, 0, EITHER},
};
// clang-format on

class Select : public testing::Test {
 protected:
  // Nothing here draws from the hardware, so every machine may claim to have it.
  Select() { host.processor = {.status = 0, .reserved_04 = {}, .features = HOST_CPU_RDRAND}; }

  using result = std::pair<std::string, rng_status>;

  // Selects into the shared record and gives back its keyword with the status, so that one
  // comparison covers both. A length of -1 stands for a terminated name. Tests that look at other
  // fields read the record afterwards, before the next call overwrites it.
  result select(const void* name, int32_t length = -1, uint64_t flags = 0) {
    // The filler makes forgotten fields visible: a slot that selection does not clear would hold
    // 0xEE bytes and count as filled.
    std::memset(&record, 0xEE, sizeof record);
    const rng_status status = rng_select_method(name, length, &record, flags);
    return {record.keyword, status};
  }

  // An unknown name still installs a usable method, so the status is the sole sign that the
  // request failed.
  const result unknown{"MTHYBRID", RNG_ST_UNKNOWN_METHOD};
  test_host host;
  rng_method record{};
};

TEST_F(Select, EveryKeywordAndAliasInstallsItsMethod) {
  for (const method_facts& facts : METHODS) {
    // A copy, because the loop below turns the name into lower case.
    for (std::string name : facts.names) {
      const result expected{facts.names.front(), RNG_ST_OK};
      // The two calls together cover both character widths and both cases: wide in capitals, then
      // narrow in lower case.
      EXPECT_EQ(select(reference::widen(name).c_str(), -1, RNG_SF_WIDE_NAME), expected);
      for (char& c : name) c = static_cast<char>(std::tolower(c));
      EXPECT_EQ(select(name.c_str()), expected);
    }
  }
}

TEST_F(Select, EachRecordDescribesItsMethod) {
  // Creation messages do not pass at the default threshold, so it is lowered for this test.
  host.registry.values[u"OSENV.QEB_RNG_MESSAGES"] = u"INFO";
  for (const method_facts& facts : METHODS) {
    const std::string& keyword = facts.names.front();
    SCOPED_TRACE(keyword);
    host.lines.clear();
    select(keyword.c_str());

    EXPECT_EQ(record.keyword_w, reference::widen(keyword));
    EXPECT_EQ(record.description, facts.description);
    EXPECT_EQ(std::tuple(record.keyword_cap, record.description_cap, record.flags, record.word_bits,
                         record.key_bytes, record.key_bits, record.max_seed, record.max_substream),
              std::tuple(16, 64, facts.flags, facts.word_bits, facts.key_bytes, 8 * facts.key_bytes,
                         facts.max_seed, facts.max_substream));
    EXPECT_EQ(record.state_size(), facts.state_size);
    EXPECT_THAT(host.lines,
                ElementsAre("2|Created generator: " +
                                (facts.description.empty() ? keyword : facts.description) + ".",
                            "2|" + keyword + " keeps " + std::to_string(facts.state_size) +
                                " bytes of state."));

    // The record is viewed as 55 words of 8 bytes with the 35 slots last. A change of the record's
    // size stops this from compiling, but moving or reordering slots needs the patterns above to
    // be updated by hand.
    const auto record_words = std::bit_cast<std::array<uint64_t, 55>>(record);
    std::string slots;
    for (const uint64_t slot : std::span(record_words).last<35>()) slots += slot ? 'x' : '-';
    EXPECT_EQ(slots, facts.slots);
    // Where a method fills both widths, the 64-bit function is preferred for the general slot.
    EXPECT_EQ(record.uniform, record.u64_open ? record.u64_open : record.u32_open);
    EXPECT_EQ(record.uniform_plain, record.u64_closed ? record.u64_closed : record.u32_lower);
  }
}

TEST_F(Select, AByteKeyReachesTheKeyAreaAndWhatAMethodLacksChangesNothing) {
  for (const method_facts& facts : METHODS) {
    SCOPED_TRACE(facts.names.front());
    generator g(facts.names.front().c_str());
    if (facts.max_substream == 0) {
      // The bitwise operator is deliberate: unlike a logical one it runs all three calls, and the
      // sum of bits is 0 just when each result is 0.
      EXPECT_EQ(g.call(&rng_method::substream_u32, 1) | g.call(&rng_method::substream_u64, 1) |
                    g.call(&rng_method::substream_double, 1),
                0);
    }
    if (!(facts.flags & (RNG_F_KEY32 | RNG_F_KEY64))) {
      EXPECT_EQ(g.call(&rng_method::key_u32, 1) | g.call(&rng_method::key_u64, 1), 0);
    }
    if (facts.max_seed == 0) {
      EXPECT_EQ(g.call(&rng_method::seed_u32, 1) | g.call(&rng_method::seed_u64, 1) |
                    g.call(&rng_method::seed_double, 1),
                0);
    }

    const uint8_t byte = 0xAB;
    // Methods without a key area give -1 when they do take seeds, as XORGENS and BELQOR, and 0
    // when they take none, as RDRAND.
    const int32_t without_keys = facts.max_seed == 0 ? 0 : -1;
    EXPECT_EQ(g.call(&rng_method::seed_bytes, &byte, 0, 0), 0);
    EXPECT_EQ(g.call(&rng_method::seed_bytes, &byte, 1, 2), facts.key_bytes ? 3 : without_keys);
    // The single byte is repeated over the whole key: PCG32I must hold four bytes of 0xAB.
    // Comparing the complete area, zeros included, also catches writes behind the key and writes
    // by methods that have none.
    decltype(g.area) expected{};
    std::fill_n(expected.begin(), facts.key_bytes, byte);
    EXPECT_EQ(g.area, expected);
  }
}

TEST_F(Select, TrimsBlanksAndNothingElse) {
  const result xor64{"XOR64", RNG_ST_OK};
  EXPECT_EQ(select("                XOR64 "), xor64);
  // The length ends the name after the first blank, so the words behind it play no part.
  EXPECT_EQ(select("XOR64 and more", 6), xor64);
  EXPECT_EQ(select(u" xor64 ", 7, RNG_SF_WIDE_NAME), xor64);
  EXPECT_EQ(select("\tXOR64"), unknown);
  EXPECT_EQ(select("XOR6"), unknown);
  // U+017F is the long s, whose Unicode capital is S. It must not turn this into SUBKEY32.
  EXPECT_EQ(select(u"\u017FUBKEY32", -1, RNG_SF_WIDE_NAME), unknown);
  // Far longer than the 16 characters a keyword has room for, so the name must be turned down
  // without overrunning anything.
  EXPECT_EQ(select(std::string(1000, 'M').c_str()), unknown);
  // Without a record the call serves as a check of the name alone.
  EXPECT_EQ(rng_select_method("XOR64", -1, nullptr, 0), RNG_ST_OK);
  EXPECT_THAT(host.lines, testing::IsEmpty());
}

TEST_F(Select, AnEmptyNameLeavesTheChoiceToTheHost) {
  // A null name counts as empty whatever length comes with it.
  EXPECT_EQ(select(nullptr, 5), result("MTHYBRID", RNG_ST_OK));

  auto& option = host.registry.values[u"OSENV.QEB_RNG_METHOD"];
  option = u"pcg";
  EXPECT_EQ(select("   "), result("PCG64I", RNG_ST_OK));
  EXPECT_EQ(select("MT"), result("MT64", RNG_ST_OK));
  option = u"MT64 ";
  // Blanks are trimmed from an argument but not from the option, so the blank after MT64 makes it
  // unknown.
  EXPECT_EQ(select(nullptr), unknown);
  // The text begins with a valid alias, so cutting it short at that point would wrongly select a
  // method.
  option = u"THREEFRY4X64 and a good deal more";
  EXPECT_EQ(select(nullptr), unknown);
  option = 3.0;
  // An option that is not text is treated as if it were not set, without an error.
  EXPECT_EQ(select(nullptr), result("MTHYBRID", RNG_ST_OK));
}

TEST_F(Select, OnlyTheHardwareGeneratorNeedsRdrand) {
  host.processor->features = 0;
  // The fallback is the same as for an unknown name, but the status tells the two apart.
  EXPECT_EQ(select("TRNG"), result("MTHYBRID", RNG_ST_NO_HARDWARE_RNG));
  EXPECT_EQ(select("XORGENS"), result("XORGENS", RNG_ST_OK));
  EXPECT_EQ(select("BELQOR"), result("BELQOR", RNG_ST_OK));
}

}  // namespace
