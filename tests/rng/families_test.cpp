// The generators besides the Twisters, against known answers, through the slots of their records.

#include <gmock/gmock.h>

#include <random>
#include <set>

#include "rng/murmur.h"
#include "rng/rdrand.h"
#include "support/generator.h"
#include "support/test_host.h"
#include "support/values.h"

namespace {

constexpr uint64_t ONES = UINT64_MAX;

class Families : public testing::Test {
 protected:
  test_host host;
};

TEST_F(Families, GiveTheirKnownWordsFromTheSeed1WhateverTheStateHeld) {
  // Four words of FRY2X64 and five of FRY4X64 reach into the second block. MH3 hashes its previous
  // word, starting from the seed.
  const std::pair<const char*, words> rows[] = {
      {"XOR64", {0x47E4CE4B896CDD1D, 0xABCFA6A8E079651D}},
      {"XOR128", {0x757E544F2F528FA6, 0x4AF1C035F1FCD468}},
      {"XOR1024", {0x552C55D2F301432E, 0x0A7BE18FF3F85A2D}},
      {"XOR4096", {0x690EA46FFA27E202, 0x6FEEF557EFAA5610}},
      {"XORGENS", {0xB85497A9BA510638, 0x68E100A50B479104}},
      {"FRY2X64", {0xA6091ABD7B1BB83F, 0x30171C4DEF4B4450, 0x7A439D39CCF4A649, 0xC0C4AB383980E7BF}},
      {"FRY2X32", {0x826B67FD, 0x6DCDC2BB, 0xB5D8AF90, 0xF59E5E3D}},
      {"FRY4X64",
       {0x90CF21ADE14CB4E7, 0x669672777274F82B, 0xD51444F7B3BEDFCA, 0xED482234743379D4,
        0x655E4E9AE8D61F9F}},
      {"MH3", {fmix64(1), fmix64(fmix64(1))}},
  };
  for (const auto& [keyword, expected] : rows) {
    generator g(keyword);
    // Seeding must set all that the draws depend on; a field it missed would keep this filler and
    // change the words.
    g.area.fill(0xC7);
    g.call(&rng_method::seed_u32, 1);
    EXPECT_EQ(g.draw(static_cast<int>(expected.size())), expected) << keyword;
  }
}

TEST_F(Families, XorshiftRingsWrapAround) {
  // The word behind the ring is the position in it. In XOR1024, 16 draws bring it back to 0 and
  // the 17th moves it to 1, by which time each word of the ring has been replaced.
  for (const auto& [keyword, size] : {std::pair{"XOR1024", 16}, {"XOR4096", 64}}) {
    generator g(keyword, 1);
    const words seeded = g.state(size);
    g.draw(size + 1);
    const words after = g.state(size + 1);
    EXPECT_EQ(after[size], 1) << keyword;
    for (int i = 0; i < size; ++i) EXPECT_NE(after[i], seeded[i]) << keyword;
  }

  // Here 64 ring words are followed by one further word and then the position, which seeding
  // leaves at 63.
  const words xorgens = generator("XORGENS", 1).state(66);
  EXPECT_EQ(xorgens[64], 0x29A816459E1CE041);
  EXPECT_EQ(xorgens[65], 63);
}

// The known-answer vectors of Salmon, Moraes, Dror and Shaw (2011).
TEST_F(Families, ThreefryGivesThePublishedBlocks) {
  // The first half of each state is the counter and the second half the key.
  const struct {
    const char* keyword;
    words counter_and_key, block;
  } rows[] = {
      {"FRY2X32", words(4, 0), {0x6b200159, 0x99ba4efe}},
      {"FRY2X32", words(4, ONES), {0x1cb996fc, 0xbb002be7}},
      {"FRY2X32", {0x243f6a88, 0x85a308d3, 0x13198a2e, 0x03707344}, {0xc4923a9c, 0x483df7a0}},
      {"FRY2X64", words(4, 0), {0xc2b6e3a8c2c69865, 0x6f81ed42f350084d}},
      {"FRY2X64", words(4, ONES), {0xe02cb7c4d95d277a, 0xd06633d0893b8b68}},
      {"FRY2X64",
       {0x243f6a8885a308d3, 0x13198a2e03707344, 0xa4093822299f31d0, 0x082efa98ec4e6c89},
       {0x263c7d30bb0f0af1, 0x56be8361d3311526}},
      {"FRY4X64",
       words(8, 0),
       {0x09218ebde6c85537, 0x55941f5266d86105, 0x4bd25e16282434dc, 0xee29ec846bd2e40b}},
      {"FRY4X64",
       words(8, ONES),
       {0x29c24097942bba1b, 0x0371bbfb0f6f4e11, 0x3c231ffa33f83a1c, 0xcd29113fde32d168}},
      {"FRY4X64",
       {0x243f6a8885a308d3, 0x13198a2e03707344, 0xa4093822299f31d0, 0x082efa98ec4e6c89,
        0x452821e638d01377, 0xbe5466cf34e90c6c, 0xbe5466cf34e90c6c, 0xc0ac29b7c97c50dd},
       {0xa7e8fde591651bd9, 0xbaafd0c30138319b, 0x84a5c1a729e685b9, 0x901d406ccebc1ba4}},
  };
  for (const auto& row : rows) {
    generator g(row.keyword);
    // The first block is made from the counter as it was set, not from the one after it.
    g.set_state(row.counter_and_key);
    EXPECT_EQ(g.draw(static_cast<int>(row.block.size())), row.block) << row.keyword;
  }
}

TEST_F(Families, ThreefryCarriesItsCounter) {
  generator g("FRY4X64");
  g.set_state({ONES, ONES, 5, 6});
  g.draw(4);
  // One block adds one to the counter. The carry runs through both full words into the third, 5 +
  // 1, and stops there.
  EXPECT_EQ(g.state(4), (words{0, 0, 6, 6}));
  g.set_state(words(4, ONES));
  g.draw(4);
  // The fifth word is the start of the key. A counter that overflows goes back to zero without
  // carrying into it.
  EXPECT_EQ(g.state(5), words(5, 0));
}

TEST_F(Families, ThreefryKeysAndSubstreamsWaitForTheNextBlock) {
  generator two("FRY2X64", 1), four("FRY4X64", 1);
  for (generator* g : {&two, &four}) {
    // This draw makes a whole block, so the setters below act while words of it are still waiting.
    g->draw(1);
    g->call(&rng_method::key_u64, 5);
    g->call(&rng_method::key_u64, 7);
    g->call(&rng_method::substream_u64, 9);
  }
  // The seed 1 makes the key 1, fmix64(2). In the two-word family a key goes into the second
  // counter word, where 7 replaces 5, and the substream is mixed into the second key word.
  EXPECT_EQ(two.state(4), (words{1, fmix64(7), 1, fmix64(2) ^ fmix64(9)}));
  // With four words, both keys are mixed into the third key word, so 5 and 7 both leave their mark
  // there.
  EXPECT_EQ(four.state(8), (words{1, 0, 0, 0, 1, fmix64(2) ^ fmix64(9),
                                  fmix64(3) ^ fmix64(5) ^ fmix64(7), fmix64(4)}));
  // This is the second word that the seed 1 alone gives: it comes from the block made before the
  // key and the substream changed.
  EXPECT_EQ(two.draw(1), words{0x30171C4DEF4B4450});
}

TEST_F(Families, ThreefryPositionsCountWords) {
  // The first word after seeding has the position 2 or 4, one block on, rather than 0.
  for (const auto& [keyword, start] : {std::pair{"FRY2X32", 2}, {"FRY2X64", 2}, {"FRY4X64", 4}}) {
    generator g(keyword, 1);
    g.call(&rng_method::key_u32, 7);
    const words sequence = g.draw(12);
    // Going down makes each move a step back in the sequence. Two words are drawn each time so
    // that some pairs straddle two blocks: with blocks of two, i = 1 takes the last word of one
    // and the first of the next.
    for (int i = 9; i >= 0; --i) {
      if (g.method.position_u32) {
        g.call(&rng_method::position_u32, start + i);
      } else {
        g.call(&rng_method::position_u64, start + i);
      }
      EXPECT_EQ(g.draw(2), (words{sequence[i], sequence[i + 1]})) << keyword << " " << i;
    }
  }
}

// The check outputs of O'Neill (2014) for the state 42 and the stream 54.
TEST_F(Families, PcgGivesThePublishedWords) {
  generator wide("PCG64I", 42), narrow("PCG32I", 42);
  for (generator* g : {&wide, &narrow}) g->call(&rng_method::substream_u32, 54);
  EXPECT_EQ(wide.draw(6), (words{0xe1cbc180b69606bb, 0x6573bce7abaee684, 0xc744f07442006076,
                                 0x9e9f98ccbd60b8fc, 0xde693821ee9629ae, 0x263cc2cdc66ebc25}));
  EXPECT_EQ(narrow.draw(6),
            (words{0xf84b622d, 0xdc1e5bb4, 0x74fb8ac1, 0xb3bbf8de, 0x9cf62074, 0x2d2f5e33}));

  // A new seed drops the substream 54: the second word is 1 again, and the first is 42 + 1.
  wide.call(&rng_method::seed_u64, 42);
  EXPECT_EQ(wide.state(2), (words{43, 1}));
}

TEST_F(Families, SubkeyKeepsItsKeyThroughASeedAndAcceptsZeroOnlyByNarrowing) {
  for (const char* keyword : {"SUBKEY32", "SUBKEY64"}) {
    generator g(keyword);
    g.call(&rng_method::substream_u32, 3);
    g.call(&rng_method::seed_double, 10);
    g.call(&rng_method::substream_u64, 0);
    g.call(&rng_method::substream_double, INF);
    // Each draw takes the key 3 off the state, 10 - 3 = 7 first. The seed left that key alone, and
    // neither the 0 nor the infinity replaced it.
    EXPECT_EQ(g.draw(3), (words{7, 4, 1})) << keyword;

    // 2 to the 64th comes to zero when narrowed, and here that zero is applied. With nothing to
    // subtract, the state stays at the 1 it had reached.
    EXPECT_EQ(g.call(&rng_method::substream_double, 0x1p64), 1);
    EXPECT_EQ(g.draw(2), (words{1, 1})) << keyword;
  }
}

TEST_F(Families, BelqorIsALehmerGeneratorOnUnreducedSeeds) {
  // The last two seeds exceed the modulus 2147483647, and both leave 1 when divided by it. The
  // standard engine reduces its seed first; the generator must give the same sequence.
  for (const uint32_t seed : {1U, 0x7FFFFFFEU, 0x80000000U, 0xFFFFFFFFU}) {
    std::linear_congruential_engine<uint64_t, 397204094, 0, 2147483647> lehmer(seed);
    generator g("BELQOR", seed);
    for (int i = 0; i < 500; ++i) {
      ASSERT_EQ(g.call(&rng_method::next_u32), lehmer());
      ASSERT_EQ(g.call(&rng_method::uniform_native), static_cast<double>(lehmer()) / 2147483647);
    }
  }
  // A seed equal to the modulus is zero to the recurrence and stays there. It is tested apart
  // because the standard engine replaces such a seed by 1.
  EXPECT_EQ(generator("BELQOR", 2147483647).draw(2), (words{0, 0}));
}

TEST_F(Families, RdrandAsksTheHostBeforeEveryWord) {
  if (!rng_rdrand_available()) GTEST_SKIP() << "the processor has no RDRAND";
  generator g("RDRAND");

  uint64_t wide_bits = 0, narrow_bits = 0;
  std::set<double> deviates;
  for (int i = 0; i < 100; ++i) {
    // Or-ing 100 words together should set every bit; one that never came up would show as a gap.
    wide_bits |= g.call(&rng_method::next_u64);
    narrow_bits |= g.call(&rng_method::next_u32);
    deviates.insert(g.call(&rng_method::uniform));
  }
  EXPECT_EQ(std::tuple(wide_bits, narrow_bits, deviates.size()), std::tuple(ONES, UINT32_MAX, 100));

  // The generator exists already, so the processor is evidently looked up again at each draw.
  // Without RDRAND the word is 0, from which u32_mid makes half a step of 2^-32 and u64_upper one
  // whole step of 2^-64.
  host.processor = host_processor{};
  EXPECT_EQ(g.call(&rng_method::uniform), 0);
  EXPECT_EQ(g.call(&rng_method::u32_mid), 0x1p-33);
  EXPECT_EQ(g.call(&rng_method::u64_upper), 0x1p-64);
}

}  // namespace
