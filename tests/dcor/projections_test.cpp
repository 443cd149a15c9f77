/*
 * Compares the projection method with its formulas, written out on the same random directions, and
 * then with the exact statistic it estimates. The replay works only if a twin stream is read in
 * the same order as in user.compute: all directions of the estimate first, then, for each
 * permutation, one shuffle followed by fresh directions. Further tests cover a change of unit and
 * the limit on columns.
 */
#include <cmath>
#include <numbers>
#include <numeric>

#include "dcor/permutation.h"
#include "support/computation.h"
#include "support/streams.h"

namespace {

class Projections : public Computation {
 protected:
  Projections() { options.method = VEMRA_METHOD_PROJECTIONS; }
};

/// The rows of `m` on the next random direction.
matrix projected(const matrix& m, rng_stream* stream) {
  // Takes one normal deviate per column and divides by the length, which makes the direction
  // uniform on the sphere. Every call moves the stream on by m.cols normal deviates, so the order
  // of calls matters.
  std::vector<double> u(m.cols);
  for (double& element : u) element = rng_stream_normal(stream);
  const double length = std::sqrt(std::inner_product(u.begin(), u.end(), u.begin(), 0.0));
  return matrix_of(m.rows, 1, [&](int i, int) {
    return std::inner_product(u.begin(), u.end(), &m.values[size_t{1} * i * m.cols], 0.0) / length;
  });
}

double square(double value) { return value * value; }

// The constants C_3 and C_2.
constexpr double CP = 2, CQ = std::numbers::pi / 2;

TEST_F(Projections, FollowTheFormulasOnTheSameDraws) {
  constexpr int N = 30, K = 4, B = 39;
  const matrix x = normal_matrix(N, 3, 1);
  matrix y = dependent_matrix(x, 2, 0.3, 2);
  options.nprojections = K;
  options.npermutations = B;
  const outcome gamma = user.compute(x, y);
  options.test = VEMRA_TEST_PERMUTATION;
  const outcome permutations = user.compute(x, y);

  rng_stream* twin = ready_stream(host, 42);
  double w = 0, zx = 0, zy = 0, own = 0, mean_x = 0, mean_y = 0;
  for (int k = 0; k < K; ++k) {
    // Two independent directions per side are drawn in the order x, x, y, y. The first of each
    // feeds the covariance, and the pair gives the variance of that side.
    const matrix x1 = projected(x, twin), x2 = projected(x, twin);
    const matrix y1 = projected(y, twin), y2 = projected(y, twin);
    const definition between(x1, y1);
    w += CP * CQ * square(between.dcov) / K;
    zx += square(CP * definition(x1, x2).dcov) / K;
    zy += square(CQ * definition(y1, y2).dcov) / K;
    own += square(CP * CQ * between.dvar_x * between.dvar_y) / K;
    mean_x += CP * between.mean_x / K;
    mean_y += CQ * between.mean_y / K;
  }
  // The gamma distribution has this mean and the variance mean * scale. With K = 4, three parts of
  // the variance come from zx * zy and one from own, the terms where both sides use the same
  // direction.
  const double mean = mean_x * mean_y, scale = 2 * ((K - 1) * zx * zy + own) / K / mean;
  for (const outcome& result : {gamma, permutations}) {
    EXPECT_NEAR(result.stats.dcov, std::sqrt(w), 1e-13);
    EXPECT_NEAR(result.stats.dcor, std::sqrt(w / std::sqrt(zx * zy)), 1e-13);
  }
  EXPECT_NEAR(gamma.pvalue, upper_gamma_tail(N * w / scale, mean / scale), 1e-12);

  int reached = 0;
  for (int b = 0; b < B; ++b) {
    vemra_shuffle_rows(y.values.data(), N, 2, twin);
    double estimate = 0;
    for (int k = 0; k < K; ++k) {
      // x is projected in a statement of its own. As two arguments of one call, the projections
      // could be evaluated in either order and would draw different directions.
      const matrix x1 = projected(x, twin);
      estimate += CP * CQ * square(definition(x1, projected(y, twin)).dcov) / K;
    }
    reached += estimate >= w;
  }
  EXPECT_EQ(permutations.pvalue, (reached + 1.0) / (B + 1));
}

TEST_F(Projections, ApproachTheExactStatistic) {
  const matrix x = normal_matrix(40, 5, 1), y = dependent_matrix(x, 4, 1, 2);
  const definition exact(x, y);
  for (const int k : {40, 4000}) {
    options.nprojections = k;
    const vemra_stats estimate = user.compute(x, y).stats;
    // The error of an average over k directions shrinks with the square root of k: the bound is
    // about 0.11 for 40 and 0.011 for 4000.
    EXPECT_NEAR(estimate.dcov / exact.dcov, 1, 0.7 / std::sqrt(k)) << k;
    EXPECT_NEAR(estimate.dcor / exact.dcor, 1, 0.7 / std::sqrt(k)) << k;
  }
}

TEST_F(Projections, GiveAPValueThatDoesNotDependOnTheUnit) {
  const matrix x = normal_matrix(50, 3, 1), y = dependent_matrix(x, 2, 0.2, 2);
  const double pvalue = user.compute(x, y).pvalue;
  // A p-value close to 0 or 1 would hardly react to a wrong scale, so the sample must give one in
  // between before the comparison means anything.
  EXPECT_TRUE(pvalue > 0.01 && pvalue < 0.99) << pvalue;
  for (const double unit : {0.001, 0.1, 1000.0}) {
    const auto rescale = [=](double value) { return value * unit; };
    EXPECT_NEAR(user.compute(x.mapped(rescale), y.mapped(rescale)).pvalue, pvalue, 1e-10) << unit;
  }
}

TEST_F(Projections, StopAt342Columns) {
  options.nprojections = options.npermutations = 2;
  const matrix narrow = normal_matrix(5, 1, 1), widest = normal_matrix(5, 342, 2);
  const matrix too_wide = normal_matrix(5, 343, 3);
  for (const vemra_test test : {VEMRA_TEST_GAMMA, VEMRA_TEST_PERMUTATION}) {
    options.test = test;
    EXPECT_EQ(user.compute(widest, widest).status, VEMRA_OK);
    // The limit holds for either side alone. The refusal returns status 1 and leaves the outputs
    // untouched, whichever argument is too wide.
    for (const outcome& result : {user.compute(too_wide, narrow), user.compute(narrow, too_wide)}) {
      EXPECT_EQ(result.status, 1);
      EXPECT_TRUE(result.wrote_nothing());
    }
  }
}

}  // namespace
