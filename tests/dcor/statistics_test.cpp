// The statistics and the gamma p-value, as they reach the host.

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "examples/csv.h"
#include "support/computation.h"
#include "support/values.h"

namespace {

using Statistics = Computation;

matrix iris(const std::string& species) {
  const csv_table table = read_csv(ZQVEMRA_DATA "/iris-" + species + ".csv");
  return {table.rows, table.cols, table.values};
}

matrix column(const matrix& m, int k) {
  return matrix_of(m.rows, 1, [&](int i, int) { return m(i, k); });
}

// Compares one outcome with the statistics computed straight from their definition. dCov is held
// to a relative tolerance and dCor to an absolute one. The p-value gets a hundred times as much,
// since it adds the errors of the means and variances.
void expect_definition(const outcome& result, const matrix& x, const matrix& y, double tolerance) {
  const definition exact(x, y);
  ASSERT_EQ(result.status, VEMRA_OK);
  EXPECT_NEAR(result.stats.dcov, exact.dcov, tolerance * exact.dcov);
  EXPECT_NEAR(result.stats.dcor, exact.dcor, tolerance);

  const double mean = exact.mean_x * exact.mean_y;
  // Shape mean / scale and this scale give a gamma distribution with the wanted mean and a
  // variance of 2 (dvar_x * dvar_y)^2.
  const double scale = 2 * std::pow(exact.dvar_x * exact.dvar_y, 2) / mean;
  const double statistic = x.rows * exact.dcov * exact.dcov;
  // A constant sample has mean distance 0, for which the scale is not a usable number. The p-value
  // is 1 by convention, and the quotients are not evaluated.
  EXPECT_NEAR(result.pvalue, mean == 0 ? 1 : upper_gamma_tail(statistic / scale, mean / scale),
              100 * tolerance);
}

// The V-statistics of Szekely, Rizzo and Bakirov (2007) on Anderson's measurements.
TEST_F(Statistics, MatchThePublishedIrisFigures) {
  const matrix setosa = iris("setosa");
  const vemra_stats species = user.compute(setosa, iris("versicolor")).stats;
  EXPECT_NEAR(species.dcov, 0.102508670511496, 1e-14);
  EXPECT_NEAR(species.dcor, 0.306047865477320, 1e-13);

  const vemra_stats sepals = user.compute(column(setosa, 0), column(setosa, 1)).stats;
  EXPECT_NEAR(sepals.dcov, 0.164646141770768, 1e-14);
  EXPECT_NEAR(sepals.dcor, 0.717158975650853, 1e-13);
}

TEST_F(Statistics, AgreeWithTheDefinition) {
  // Each shape turns a normal deviate and its row number into a value. "descending" ignores the
  // deviate, so x and y become the same sequence, and "sorted runs" climbs for 23 rows before it
  // starts again.
  const std::pair<const char*, std::function<double(double z, int i)>> shapes[] = {
      {"normal", [](double z, int) { return z; }},
      {"ties", [](double z, int) { return std::round(z) / 10; }},
      {"sorted runs", [](double z, int i) { return i % 23 + z / 100; }},
      {"descending", [](double, int i) { return -i; }},
      {"heavy tails", [](double z, int) { return 1 / z; }},
  };
  const struct { int p, q, nthreads; } layouts[] = {{1, 1, 1}, {2, 1, 1}, {3, 17, 1}, {3, 17, 0}};

  for (const auto& [name, shape] : shapes) {
    for (const int n : {3, 7, 8, 15, 16, 17, 32, 33, 41, 65, 130}) {
      for (const auto& layout : layouts) {
        SCOPED_TRACE(testing::Message() << name << ", n " << n << ", layout " << &layout - layouts);
        const auto shaped = [&, &f = shape](const matrix& z) {
          return matrix_of(n, z.cols, [&](int i, int k) { return f(z(i, k), i); });
        };
        const matrix z = normal_matrix(n, layout.p, n);
        // y is made to depend on the normal sample, and both are shaped afterwards, so the
        // dependence is carried into shapes with ties or heavy tails.
        const matrix x = shaped(z), y = shaped(dependent_matrix(z, layout.q, 0.3, n + 1));
        options.nthreads = layout.nthreads;
        expect_definition(user.compute(x, y), x, y, 1e-11);
      }
    }
  }
}

TEST_F(Statistics, SurviveALargeOffset) {
  options.nprojections = 5;
  for (const path& way : PATHS) {
    if (way.test != VEMRA_TEST_GAMMA) continue;
    user.take(way);
    const matrix x = normal_matrix(300, way.cols, 1), y = dependent_matrix(x, way.cols, 0.2, 2);
    for (const double offset : {1e6, 1e8, -1e12, 1.7e15}) {
      SCOPED_TRACE(testing::Message() << way.name << ", offset " << offset);
      const auto away = [=](double value) { return value + offset; };
      const auto back = [=](double value) { return value - offset; };
      // Adding the offset already rounds: near 1.7e15 doubles are 0.25 apart. The moved values are
      // thus a different sample from x and y, and the expected result has to come from moving them
      // back.
      const matrix far_x = x.mapped(away), far_y = y.mapped(away);

      // The way back is exact, so these are the same distances.
      const outcome expected = user.compute(far_x.mapped(back), far_y.mapped(back));
      const outcome result = user.compute(far_x, far_y);
      EXPECT_NEAR(result.stats.dcov, expected.stats.dcov, 1e-12);
      EXPECT_NEAR(result.stats.dcor, expected.stats.dcor, 1e-12);
      EXPECT_NEAR(result.pvalue, expected.pvalue, 1e-10);
    }
  }
}

TEST_F(Statistics, IgnoreAConstantColumnOfAnySize) {
  options.npermutations = options.nprojections = 5;
  const matrix x = normal_matrix(100, 1, 1), y = dependent_matrix(x, 1, 0.2, 2);
  // A constant column adds nothing to any distance, so a column of zeros gives the expected
  // result. The levels below are so large that adding one to a value of x, or squaring the
  // largest, would destroy the information in the other column.
  const auto beside = [&](double level) {
    return matrix_of(x.rows, 2, [&](int i, int k) { return k == 0 ? level : x(i, 0); });
  };
  for (const path& way : PATHS) {
    // The sample has two columns, so the paths for a single column do not apply.
    if (way.cols == 1) continue;
    user.take(way);
    const outcome expected = user.compute(beside(0), y);
    for (const double level : {1.2345678e20, 6.02214076e23, -9.96921e36, DBL_MAX}) {
      SCOPED_TRACE(testing::Message() << way.name << ", level " << level);
      const outcome result = user.compute(beside(level), y);
      EXPECT_NEAR(result.stats.dcov, expected.stats.dcov, 1e-12);
      EXPECT_NEAR(result.stats.dcor, expected.stats.dcor, 1e-12);
      EXPECT_NEAR(result.pvalue, expected.pvalue, 1e-10);
    }
  }
}

// The shift that guards against an offset must not itself be by an outlier.
TEST_F(Statistics, OfSingleColumnsSurviveAnOutlier) {
  matrix x = normal_matrix(500, 1, 1), y = dependent_matrix(x, 1, 0.2, 2);
  // The outlier sits in the first row of both samples. Subtracting it from the other values would
  // leave them in steps of about 1.2e-7, far too coarse for the tolerance of 1e-12.
  x.values[0] = y.values[0] = -1e9;
  EXPECT_NEAR(user.compute(x, y).stats.dcor, definition(x, y).dcor, 1e-12);
}

TEST_F(Statistics, OfAnExactlyIndependentGridAreZeroNotNaN) {
  for (const path& way : PATHS) {
    user.take(way);
    options.npermutations = options.nprojections = 10;
    for (int levels = 2; levels <= 6; ++levels) {
      SCOPED_TRACE(testing::Message() << way.name << ", " << levels << " levels");
      // Row i has level i / levels in x and i % levels in y, so every pair of levels occurs once.
      // With 3 levels, row 5 gets 0.2 and 0.3.
      const int n = levels * levels;
      const outcome result = user.compute(
          matrix_of(n, way.cols, [=](int i, int) { return (std::div(i, levels).quot + 1) / 10.0; }),
          matrix_of(n, 1, [=](int i, int) { return (std::div(i, levels).rem + 1) / 10.0; }));
      EXPECT_EQ(result.status, VEMRA_OK);
      // The squared statistic is zero apart from rounding. A residue below zero must not reach the
      // square root as it is, and one of 1e-14 still becomes 1e-7 after the root, hence the wide
      // tolerance.
      EXPECT_NEAR(result.stats.dcor, 0, 1e-6);
      EXPECT_NEAR(result.pvalue, 1, 1e-6);
    }
  }
}

TEST_F(Statistics, OfAConstantSampleAreExactlyZero) {
  for (const path& way : PATHS) {
    user.take(way);
    options.npermutations = options.nprojections = 5;
    const matrix varying = normal_matrix(37, way.cols, 1);
    for (const double level : {0.1, -1e9 / 3, 1e170, -DBL_MAX}) {
      const matrix constant = varying.mapped([=](double) { return level; });
      for (const outcome& result :
           {user.compute(constant, varying), user.compute(varying, constant)}) {
        // The comparison is exact: dCor is 0 and not 0 / 0, and the p-value is 1 on every path.
        // With permutations, each shuffle ties with the observed 0.
        EXPECT_EQ(std::tuple(result.status, result.stats.dcov, result.stats.dcor, result.pvalue),
                  std::tuple(VEMRA_OK, 0, 0, 1))
            << way.name;
      }
    }
  }
}

TEST_F(Statistics, ThatDoNotExistAreNeverSignificant) {
  for (const path& way : PATHS) {
    user.take(way);
    options.npermutations = options.nprojections = 3;
    const matrix clean = normal_matrix(70, way.cols, 1);
    const auto expect_none = [&](const outcome& result) {
      EXPECT_TRUE(std::isnan(result.stats.dcov) && std::isnan(result.stats.dcor)) << way.name;
      const bool gamma = way.test == VEMRA_TEST_GAMMA;
      // The two tests report a NaN statistic differently. The gamma test returns -501 and leaves 3
      // in the slot, which no threshold can take for significant; the permutation test succeeds
      // and writes NaN.
      EXPECT_EQ(result.status, gamma ? -501 : 0) << way.name;
      EXPECT_THAT(result.pvalue, testing::NanSensitiveDoubleEq(gamma ? 3 : NOT_A_NUMBER))
          << way.name;
    };

    for (const double poison : {NOT_A_NUMBER, -NOT_A_NUMBER, INF}) {
      matrix spoilt = clean;
      spoilt.values[0] = spoilt.values[33] = poison;
      expect_none(user.compute(spoilt, clean));
      expect_none(user.compute(clean, spoilt));
    }

    // Only the middle term of the statistic overflows, which must not pass for a rounding residue.
    const matrix huge = clean.mapped([](double z) { return z * 5e151; });
    expect_none(user.compute(huge, huge));

    if (way.method == VEMRA_METHOD_PROJECTIONS) {
      // An average over no projections does not exist, and must be answered just like a sample
      // with NaN in it.
      options.nprojections = 0;
      expect_none(user.compute(clean, clean));
    }
  }
}

TEST_F(Statistics, ReadTheHostsArraysAtAnyAlignment) {
  for (const path& way : PATHS) {
    user.take(way);
    options.npermutations = options.nprojections = 3;
    const matrix x = normal_matrix(20, way.cols == 1 ? 1 : 19, 1), y = normal_matrix(20, 1, 2);
    // One spare byte in front puts every double at an odd address.
    std::vector<char> bytes(1 + 8 * x.values.size());
    std::memcpy(&bytes[1], x.values.data(), bytes.size() - 1);

    // The view only points into bytes, which therefore has to outlive the call.
    const vemra_matrix askew{x.rows, x.cols, reinterpret_cast<const double*>(&bytes[1])};
    // The results are close but not necessarily equal, because a misaligned array is summed in
    // another order.
    EXPECT_NEAR(user.compute(askew, y.view()).stats.dcor, user.compute(x, y).stats.dcor, 1e-13);
  }
}

}  // namespace
