/*
 * Draws words from the MT32, MT64, MT1998 and MTHYBRID methods through their slots and compares
 * them with the standard library's engines, with each other or with fixed words. The fixture's
 * host sets host_services for the length of each test. The later tests seed or overwrite the state
 * by hand to reach the edge cases of zero words.
 */
#include <gmock/gmock.h>

#include <random>

#include "support/generator.h"
#include "support/test_host.h"

namespace {

class Twisters : public testing::Test {
  test_host host_;
};

// Widens each output to 64 bits, so that a 32-bit engine's words compare directly with those of
// generator::draw.
template <class Engine>
words standard_words(uint32_t seed, int count) {
  Engine engine(seed);
  words drawn(count);
  for (uint64_t& word : drawn) word = engine();
  return drawn;
}

TEST_F(Twisters, FollowTheStandardEngines) {
  const words narrow = generator("MT32", 5489).draw(10000);
  EXPECT_EQ(narrow, standard_words<std::mt19937>(5489, 10000));
  // 5489 is the engine's default seed, for which the C++ standard fixes the 10000th output.
  EXPECT_EQ(narrow.back(), 4123659995);

  const words wide = generator("MT64", 5489).draw(10000);
  EXPECT_EQ(wide, standard_words<std::mt19937_64>(5489, 10000));
  EXPECT_EQ(wide.back(), 9981545732273789042U);
}

TEST_F(Twisters, TheHybridChoosesItsSeedingByTheLow13Bits) {
  EXPECT_EQ(generator("MT1998", 4357).draw(3), (words{3510405877, 4290933890, 2191955339}));
  EXPECT_EQ(generator("MTHYBRID", 5489).draw(2), (words{876359936, 1965004871}));
  EXPECT_EQ(generator("MTHYBRID", 4096).draw(2), generator("MT1998", 4096).draw(2));
  // 8192 is 0x2000, whose low 13 bits are all zero, so it seeds like std::mt19937; 4096 has bit 12
  // set and seeds like MT1998.
  EXPECT_EQ(generator("MTHYBRID", 8192).draw(2), standard_words<std::mt19937>(8192, 2));
}

TEST_F(Twisters, SubstreamsAndKeysRehashTheBlock) {
  // The slot is generic because its parameter may be 32 or 64 bits wide; call converts the 1 to
  // fit.
  const auto after = [](const char* keyword, auto slot) {
    generator g(keyword, 5489);
    g.call(slot, 1);
    return g.draw(2);
  };
  EXPECT_EQ(after("MT32", &rng_method::substream_u32), (words{2013684548, 1665026597}));
  EXPECT_EQ(after("MT32", &rng_method::key_u32), (words{435602929, 105639374}));
  EXPECT_EQ(after("MT64", &rng_method::substream_u64),
            (words{6936987810591046093U, 15960607415961747451U}));
  EXPECT_EQ(after("MT64", &rng_method::key_u64),
            (words{18124725515950229718U, 4734310423953720643U}));
}

TEST_F(Twisters, TheNativeDeviateIsOneUlpBelowThePlainOne) {
  generator native("MTHYBRID", 1), plain("MTHYBRID", 1);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(native.call(&rng_method::uniform_native),
              std::nextafter(plain.call(&rng_method::uniform_plain), 0));
  }
}

TEST_F(Twisters, ZeroWordsAreSkippedButNotForEver) {
  words sparse(624);
  sparse.back() = 1;
  generator g("MT32");
  g.set_state(sparse);
  // Tempering takes 1 to 0x81 (shift by 7), 0x400081 (shift by 15) and 0x400091 (shift by 18).
  EXPECT_EQ(g.draw(1), words{0x400091});  // 1, tempered

  // The recurrence ignores the low 31 bits of the first word, so this block turns to zeros.
  generator doomed("MT32", 1);
  const uint8_t key[2496] = {1};
  doomed.call(&rng_method::seed_bytes, key, sizeof key, 0);
  EXPECT_EQ(doomed.call(&rng_method::uniform_native), 0);
  EXPECT_EQ(doomed.call(&rng_method::u32_open), 0);

  generator wide("MT64");
  wide.set_state({0, 1});
  // Unlike MT32 above, MT64 hands out the leading zero word instead of passing over it.
  EXPECT_EQ(wide.draw(1), words{0});
}

}  // namespace
