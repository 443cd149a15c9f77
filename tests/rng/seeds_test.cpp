/*
 * Checks where seeds come from and how a number given as a seed is turned into a usable one. The
 * sources are tried in order: a debugging key in the registry, then RDRAND if the host reports it,
 * then the clock mixed with host data. The simulated host makes each step controllable, so clock
 * seeds can be compared with exact values. The last tests compare the mapping of doubles with
 * extended-precision arithmetic and the hashes with fixed results.
 */
#include "rng/seeds.h"

#include <gmock/gmock.h>

#include <cmath>
#include <random>
#include <set>

#include "rng/murmur.h"
#include "rng/rdrand.h"
#include "support/test_host.h"
#include "support/values.h"

namespace {

class Seeds : public testing::Test {
 protected:
  /// Takes RDRAND away, and has the clock read `before` twice and then `after`, over and over.
  void use_clock(double before, double after) {
    host.processor = host_processor{};
    host.clock = [=, readings = 0]() mutable { return readings++ % 3 < 2 ? before : after; };
  }

  test_host host;
};

TEST_F(Seeds, TheDebuggingKeyComesFirst) {
  host.system_seed_material = 0;
  use_clock(6, 7);
  // Read before the debugging key exists, these are the clock's own seeds, which the rows below
  // expect whenever the key is unusable.
  const uint64_t clock64 = rng_seed_source64();
  const int32_t clock32 = rng_seed_source32();

  // Fractions are cut off, and a value must fit the width asked for: 4294967295 fits 32 bits and
  // reads as -1, while 2^32 is left to the clock there. The odd additions of 2048 and 4096 are the
  // distance to the next double above 2^63 and 2^64. The value 0.5 has no whole part and also
  // falls back.
  const struct {
    double key;
    uint64_t wide;
    int32_t narrow;
  } rows[] = {
      {12345.9, 12345, 12345},
      {4294967295.0, 4294967295, -1},
      {0x1p32, uint64_t{1} << 32, clock32},
      {-5, UINT64_MAX - 4, -5},
      {0x1p63 + 2048, (uint64_t{1} << 63) + 2048, clock32},
      {0x1p64 + 4096, clock64, clock32},
      {0.5, clock64, clock32},
      {-INF, clock64, clock32},
      {NOT_A_NUMBER, clock64, clock32},
  };
  for (const auto& [key, wide, narrow] : rows) {
    host.registry.values[u"zqbug.RNGSEED"] = key;
    EXPECT_EQ(rng_seed_source64(), wide) << key;
    EXPECT_EQ(rng_seed_source32(), narrow) << key;
  }
}

TEST_F(Seeds, TheWideClockSeedMixesTimeSystemAndTask) {
  host.system_seed_material = 1000;
  host.table.default_task->seed_material = 30;
  use_clock(2, 2.5);
  // The later reading gives 2,500,000,000 nanoseconds. The 1061 on top is 1000 from the system and
  // 61 from the task's 30; without a current task that last part is 1. The shift by 11 leaves 53
  // bits, which a double holds exactly.
  EXPECT_EQ(rng_seed_source64(), fmix64(2'500'001'061) >> 11);

  host.has_current_task = false;
  use_clock(-2, -1);
  // A clock before zero wraps in unsigned arithmetic instead of being rejected, whereas an
  // infinite reading counts as time 0.
  EXPECT_EQ(rng_seed_source64(), fmix64(0 - uint64_t{1'000'000'000} + 1001) >> 11);
  use_clock(0, INF);
  EXPECT_EQ(rng_seed_source64(), fmix64(1001) >> 11);
}

// The step between two differing readings is taken as the tick: 10 to 10.25 gives a tick of 0.25,
// and 10.25 / 0.25 = 41. Negative counts wrap, so -3 becomes 2^31 - 3. A clock that stands still
// at 77.5 gives its whole part.
TEST_F(Seeds, TheNarrowClockSeedCountsTicks) {
  const struct {
    double before, after;
    int32_t seed;
  } rows[] = {
      {10, 10.25, 41},
      {0x1p31 - 2, 0x1p31 - 1, 1},
      {0x1p31 - 1, 0x1p31, 0},
      {0x1p32 - 1, 0x1p32, 1},
      {0x1p32 + 4, 0x1p32 + 5, 5},
      {-4, -3, INT32_MAX - 2},
      {0, NOT_A_NUMBER, 1},
      {77.5, 77.5, 77},
  };
  for (const auto& [before, after, seed] : rows) {
    use_clock(before, after);
    EXPECT_EQ(rng_seed_source32(), seed) << after;
  }
}

TEST_F(Seeds, RdrandIsUsedWhenTheHostVouchesForIt) {
  if (rng_rdrand_available()) {
    // Any look at the clock fails the test, which shows that the seeds really came from the
    // processor.
    host.clock = [] {
      ADD_FAILURE() << "the clock was read";
      return NOT_A_NUMBER;
    };
    std::set<uint64_t> seeds;
    for (int i = 0; i < 20; ++i) seeds.insert(rng_seed_source64());
    EXPECT_EQ(seeds.size(), 20);
    EXPECT_LT(*seeds.rbegin(), uint64_t{1} << 53);
    EXPECT_NE(rng_seed_source32(), rng_seed_source32());
  }

  host.processor = {.status = 0, .reserved_04 = {}, .features = 1U << 30};
  EXPECT_TRUE(rng_rdrand_available());
  host.processor->status = 1;
  EXPECT_FALSE(rng_rdrand_available());
  host.processor = {.status = 0, .reserved_04 = {}, .features = ~(1U << 30)};
  EXPECT_FALSE(rng_rdrand_available());
  // This stub writes nothing, so the answer depends on what the caller put in the buffer
  // beforehand, and that must read as unavailable.
  host.table.sysinfo = [](int32_t, void*, uint32_t) {};
  EXPECT_FALSE(rng_rdrand_available());
}

TEST_F(Seeds, ADoubleStandsForItselfOrIsMappedByItsMantissa) {
  EXPECT_EQ(rng_seed_from_double(7, UINT32_MAX), 7);
  EXPECT_EQ(rng_seed_from_double(0x1.8p63, UINT64_MAX), 0x1.8p63);
  // 5.5 is 0.6875 * 2^3. The mantissa gives (0.6875 - 0.5) * 2 = 0.375, and 0.375 * 4294967293 + 1
  // is 1610612735.875, rounded down. Powers of two have the mantissa 0.5 and so map to 1.
  EXPECT_EQ(rng_seed_from_double(5.5, UINT32_MAX), 1610612735);
  EXPECT_EQ(rng_seed_from_double(0x1p40, UINT32_MAX), 1);
  EXPECT_EQ(rng_seed_from_double(0x1p64, UINT64_MAX), 1);
  for (const double none : {0.0, -3.0, MISSING, NOT_A_NUMBER, INF}) {
    EXPECT_EQ(rng_seed_from_double(none, UINT32_MAX), 0) << none;
  }
  EXPECT_THAT(host.messages, testing::IsEmpty());

  // With a range of 1, range - 2 wraps to 2^64 - 1. The mantissa of 1.5 is 0.75, which takes half
  // of that, so the result is 2^63 and is reported as outside the range.
  EXPECT_EQ(rng_seed_from_double(1.5, 1), 0x1p63);
  EXPECT_THAT(host.lines,
              testing::ElementsAre("4|Seed 1.5 should map into 1 to 1, but gave 9.22337e+18."));
}

TEST_F(Seeds, TheMappingRoundsAsExtendedPrecisionDoes) {
  std::mt19937_64 random(1);
  for (const uint64_t range : {uint64_t{UINT32_MAX}, uint64_t{1} << 53, uint64_t{3} << 50}) {
    for (int i = 0; i < 20000; ++i) {
      // Setting bit 52 on a 53-bit number keeps the mantissa from 0.5 up to, but not including, 1.
      const double mantissa = static_cast<double>(random() >> 11 | uint64_t{1} << 52) * 0x1p-53;
      const long double scaled = (mantissa - 0.5L) * 2 * static_cast<long double>(range - 2) + 1;
      // The extended result is rounded to double before the floor. Taking the floor first could
      // differ where that rounding reaches the next whole number.
      ASSERT_EQ(rng_seed_from_double(mantissa, range), std::floor(static_cast<double>(scaled)));
    }
  }
}

TEST(Murmur, GivesTheKnownHashes) {
  EXPECT_EQ(fmix64(2), 0x3ABF2A20650683E7);
  EXPECT_EQ(fmix32(2), 0x30F4C306);
  EXPECT_EQ(rng_murmur3_32("hello", 5, 0), 0x248BFA47);

  const uint32_t narrow[] = {0, 15, 1};
  const uint64_t odd[] = {0, 15, 1}, even[] = {1, 2};
  EXPECT_EQ(rng_murmur3_32(narrow, 12, 0), 2867267289);
  // The hash takes its words in pairs, so three words leave one over and two leave none; both
  // endings are covered.
  EXPECT_EQ(rng_murmur3_128w(odd, 3, 0), 1116802067998617471);
  EXPECT_EQ(rng_murmur3_128w(even, 2, 3), 5361648367226797615);
}

}  // namespace
