/*
 * Checks permutation p-values by replaying them. A twin stream with the same seed drives
 * vemra_shuffle_rows in plain code, which counts the arrangements that reach the observed
 * statistic, and user.compute must return (reached + 1) / (permutations + 1) exactly. The other
 * tests build samples whose ties are known beforehand, because a tie lost to rounding lowers the
 * p-value. The tally and its tolerance are also tested on their own.
 */
#include "dcor/permutation.h"

#include <algorithm>
#include <cmath>

#include "support/computation.h"
#include "support/streams.h"
#include "support/values.h"

namespace {

using Permutations = Computation;

// The partner of row i is i plus the whole part of the deviate times the rows left. 0.5 * 4 gives
// row 2, and 1 + 0.99 * 3 gives row 3. A deviate of exactly 1 would point one past the end from
// row 2, and has to land on the last row.
TEST_F(Permutations, AShuffleSwapsEachRowWithOneFromThereOn) {
  rng_stream stream{};
  const double deviates[] = {0.5, 0.99, 1, 1 - 0x1p-53};
  const double* next = deviates;
  stream.state = &next;
  stream.uniform = [](void* state) { return *(*static_cast<const double**>(state))++; };

  // Row 0 with 2, row 1 with 3, row 2 with 3, and row 3 with itself.
  std::vector<double> rows{0, 10, 1, 11, 2, 12, 3, 13};
  vemra_shuffle_rows(rows.data(), 4, 2, &stream);
  EXPECT_THAT(rows, testing::ElementsAre(2, 12, 3, 13, 1, 11, 0, 10));
  // One deviate is used per row, the last row included. The replays below rely on this count to
  // stay in step.
  EXPECT_EQ(next, std::end(deviates));
}

TEST_F(Permutations, CountWhatTheDefinitionCountsOnTheSameDraws) {
  options.test = VEMRA_TEST_PERMUTATION;
  options.npermutations = 59;
  for (const auto& [p, q] : {std::pair{1, 1}, {1, 3}, {2, 2}, {3, 2}}) {
    // The univariate test shuffles y in the order of ascending x.
    matrix x = normal_matrix(25, p, 1);
    std::ranges::sort(x.values);
    matrix y = normal_matrix(25, q, 2);
    options.stream = ready_stream(host, 7);
    const outcome result = user.compute(x, y);

    rng_stream* twin = ready_stream(host, 7);
    const double observed = definition(x, y).dcov;
    // The side with fewer columns is shuffled, and y when both have the same number. For 1 and 3
    // columns that is x, for 3 and 2 it is y.
    matrix& shuffled = p < q ? x : y;
    int reached = 0;
    for (int b = 0; b < 59; ++b) {
      // Each shuffle starts from the arrangement the previous one left, not from the original
      // rows, so the order is carried through all 59 rounds.
      vemra_shuffle_rows(shuffled.values.data(), 25, shuffled.cols, twin);
      reached += definition(x, y).dcov >= observed;
    }
    EXPECT_NEAR(result.stats.dcov, observed, 1e-14);
    EXPECT_EQ(result.pvalue, (reached + 1) / 60.0) << p << " and " << q << " columns";
    // Equal next deviates show that compute took exactly as many as the twin, here 59 * 25.
    EXPECT_EQ(rng_stream_uniform(options.stream), rng_stream_uniform(twin));
  }
}

// With two levels a side, dCov grows with the integer |n * n11 - n1. * n.1|, whose ties are exact.
TEST_F(Permutations, CountTiesThatRoundingWouldBreak) {
  constexpr int N = 20;
  const matrix x = matrix_of(N, 1, [](int i, int) { return i >= 10; });
  const matrix y = matrix_of(N, 1, [](int i, int) { return i < 4 || i >= 14; });
  // Both samples have ten ones among 20 rows, so five shared ones mean independence. y starts with
  // six, at rows 14 to 19, which is an imbalance of 1. Being integers, these values compare
  // without rounding.
  const auto imbalance = [&](const matrix& z) {
    return std::abs(std::count(&z.values[10], z.values.data() + N, 1.0) - 5);
  };
  matrix shuffled = y;
  rng_stream* twin = ready_stream(host, 42);
  int reached = 0;
  for (int b = 0; b < 199; ++b) {
    vemra_shuffle_rows(shuffled.values.data(), N, 1, twin);
    reached += imbalance(shuffled) >= imbalance(y);
  }

  options.test = VEMRA_TEST_PERMUTATION;
  options.npermutations = 199;
  for (const int p : {1, 2}) {
    // Levels such as 0.1 and 0.1 + 0.3 are not exact in binary, so equal arrangements can give
    // slightly different sums. The p-value must still be the one counted with integers.
    for (const double step : {0.1, 0.3, 0.7, 1e-7}) {
      const matrix coded_x = matrix_of(N, p, [&](int i, int) { return 0.1 + step * x(i, 0); });
      const matrix coded_y = y.mapped([=](double level) { return 0.2 + step * level; });
      EXPECT_EQ(user.compute(coded_x, coded_y).pvalue, (reached + 1) / 200.0) << p << " " << step;
    }
  }
}

TEST(Tally, CountsWhatFallsShortByRoundingAndNoMore) {
  // The value to reach is 4. Both 5 and 4 - 5e-11 count, while 4 - 2e-10 falls short by too much.
  // NaN does not count as reaching it but is still one of the draws, which gives (2 + 1) / (4 +
  // 1).
  vemra_tally tally(2, 100, 50);
  for (const double dcov_squared : {5.0, 4 - 5e-11, 4 - 2e-10, NOT_A_NUMBER})
    tally.add(dcov_squared);
  vemra_pvalue pvalue = 0;
  tally.write(&pvalue);
  EXPECT_EQ(pvalue, 3.0 / 5);
}

// One rare event, and two groups of equal size for it to fall in: every pairing is a tie.
TEST_F(Permutations, CountTiesAmongManyRowsToo) {
  constexpr int N = 100000;
  options.test = VEMRA_TEST_PERMUTATION;
  options.npermutations = 9;
  const matrix group = matrix_of(N, 1, [](int i, int) { return i % 2; });
  // The event falls in either group by turns. All nine shuffles must count as ties for (9 + 1) /
  // 10; a single one lost would give 0.9.
  for (const int row : {0, 1}) {
    const matrix event = matrix_of(N, 1, [=](int i, int) { return i == row; });
    EXPECT_EQ(user.compute(group, event).pvalue, 1) << row;
  }
}

// Three groups share the ones of Y evenly, with the odd one in the middle: no pairing gives less.
TEST_F(Permutations, CountTiesAmongTheManyPairsOfTheExactPath) {
  constexpr int N = 1800;
  const double levels[] = {0.1, 0.4, 0.7};
  const int ones[] = {300, 301, 300};
  const matrix x = matrix_of(N, 1, [&](int i, int) { return levels[i / 600]; });
  // The comparison serves as an index, so a row gets 0.4 for a one and 0.1 otherwise. The constant
  // second column adds nothing to the distances but makes Y a matrix of two columns.
  const matrix y =
      matrix_of(N, 2, [&](int i, int k) { return k == 0 ? levels[i % 600 < ones[i / 600]] : 0; });
  options.test = VEMRA_TEST_PERMUTATION;
  options.npermutations = 99;
  EXPECT_EQ(user.compute(x, y).pvalue, 1);
}

// Distances in many columns are nearly equal: their variances are small beside their means.
TEST(Tally, StaysWellBelowTheSpreadOfTheExactStatistic) {
  constexpr int N = 50000;
  const vemra_moments observed{
      .dcov = 0.06, .dvar_x = 0.7, .dvar_y = 0.7, .mean_x = 14, .mean_y = 14};
  // About 1.4e-5, so the tolerance has to stay under 1.4e-9. A wider one would begin to count
  // shuffles that truly fall short.
  const double spread = std::sqrt(2) * 0.7 * 0.7 / N;
  EXPECT_LT(vemra_pair_pass_tolerance(observed, N), spread / 10000);
}

TEST_F(Permutations, DoNotDependOnHowLevelsAreCoded) {
  const auto level = [](double z) { return z < -0.4 ? 0 : z < 0.4 ? 1 : 2; };
  // 0.1, 0.4 and 0.7 are evenly spaced like 0, 1 and 2, so all distances shrink by one factor and
  // no comparison should change. In floating point, however, 0.4 - 0.1 and 0.7 - 0.4 differ in
  // their last bits.
  const auto tenths = [](double code) { return code == 0 ? 0.1 : code == 1 ? 0.4 : 0.7; };
  options.nprojections = 2;
  for (const path& way : PATHS) {
    if (way.test != VEMRA_TEST_PERMUTATION) continue;
    user.take(way);
    for (uint64_t seed = 0; seed < 5; ++seed) {
      const matrix x = normal_matrix(9, way.cols, seed).mapped(level);
      const matrix y = normal_matrix(9, 1, seed + 9).mapped(level);
      EXPECT_EQ(user.compute(x, y).pvalue, user.compute(x.mapped(tenths), y.mapped(tenths)).pvalue)
          << way.name;
    }
  }
}

TEST_F(Permutations, NoneLeaveThePValueAloneAndNaNStillDraws) {
  options.nprojections = 2;
  for (const path& way : PATHS) {
    if (way.test != VEMRA_TEST_PERMUTATION) continue;
    user.take(way);
    const matrix clean = normal_matrix(10, way.cols, 1);
    const matrix spoilt = clean.mapped([](double) { return NOT_A_NUMBER; });

    options.npermutations = 0;
    const outcome result = user.compute(clean, clean);
    EXPECT_TRUE(result.status == VEMRA_OK && result.stats.dcov > 0) << way.name;
    EXPECT_EQ(result.pvalue, UNWRITTEN) << way.name;
    EXPECT_EQ(user.compute(clean, spoilt).pvalue, UNWRITTEN) << way.name;

    options.npermutations = 3;
    // The deviate that follows a run reveals how many the run took. NaN in y must not cut the
    // drawing short, or a caller's later draws would depend on the data.
    const auto deviate_after = [&](const matrix& y) {
      options.stream = ready_stream(host, 7);
      user.compute(clean, y);
      return rng_stream_uniform(options.stream);
    };
    EXPECT_EQ(deviate_after(spoilt), deviate_after(clean)) << way.name;
  }
}

}  // namespace
