// What callers inside the image rely on; statistics_test.cpp has the values that reach the host.

#include "dcor/univariate.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "dcor/dominance.h"
#include "support/samples.h"

namespace {

/// The sums of `v` over the dominated elements, by the plain merge sort.
std::vector<double> plain_dominated_sums(const std::vector<double>& v,
                                         const std::vector<double>& y) {
  // An element dominates the ones that come before it in index and have a strictly smaller y.
  const int n = static_cast<int>(y.size());
  std::vector<double> sums(n), prefix(n + 1);
  std::vector<int> order(n), merged(n);
  std::iota(order.begin(), order.end(), 0);

  for (int j = 0; j < n; ++j) {
    // Insertion sort within blocks of 16, descending in y. Only a strictly smaller y is passed, so
    // equal values keep their index order and add nothing to each other's sums. The modulus also
    // stops k at 0, before order[k - 1] would leave the array.
    for (int k = j; k % 16 != 0 && y[order[k - 1]] < y[j]; --k) {
      sums[j] += v[order[k - 1]];
      std::swap(order[k - 1], order[k]);
    }
  }
  // The swap puts each merged order where the next pass reads it.
  for (int run = 16; run < n; run *= 2, order.swap(merged)) {
    for (int k = 0; k < n; ++k) prefix[k + 1] = prefix[k] + v[order[k]];
    for (int k = 0; k < n;) {
      const int middle = std::min(k + run, n), end = std::min(middle + run, n);
      for (int i = k, j = middle; k < end; ++k) {
        const bool left = j == end || (i < middle && y[order[i]] >= y[order[j]]);
        // What remains of the first run, from i to middle, has a smaller y than the element taken
        // from the second, so one difference of prefix sums adds it all. Once the first run is
        // used up, i equals middle and the difference is zero.
        if (!left) sums[order[j]] += prefix[middle] - prefix[i];
        merged[k] = order[left ? i++ : j++];
      }
    }
  }
  return sums;
}

TEST(Dominance, TheTunedMergeKeepsThePlainOrder) {
  // 3 stays inside one block, 16 fills one, and 17 and 49 leave a last run of a single element.
  for (const int n : {3, 16, 17, 32, 49, 100, 20011}) {
    const std::vector<double> x = normal_matrix(n, 1, 1).values;
    // The rounding makes ties likely, which brings the order of equal values into play.
    const std::vector<double> y =
        normal_matrix(n, 1, 2).mapped([](double z) { return std::round(z * 20) / 7; }).values;
    std::vector<double> xy(n), ones(n, 1);
    std::ranges::transform(x, y, xy.begin(), std::multiplies{});

    const work_storage work(n);
    const int64_t* order = vemra_sum_dominated({x.data(), 0}, {y.data(), 0}, n, work.arrays);
    const auto all = [n](auto* array) { return std::vector<double>(array, array + n); };
    // The comparison is exact, so the tuned merge has to add in an order that rounds the same way.
    EXPECT_EQ(all(work.arrays.sum_x), plain_dominated_sums(x, y)) << n;
    EXPECT_EQ(all(work.arrays.sum_y), plain_dominated_sums(y, y)) << n;
    EXPECT_EQ(all(work.arrays.sum_xy), plain_dominated_sums(xy, y)) << n;
    EXPECT_EQ(all(work.arrays.count_below), plain_dominated_sums(ones, y)) << n;
    EXPECT_TRUE(std::is_sorted(order, order + n, [&](int64_t a, int64_t b) {
      return std::pair(-y[a], a) < std::pair(-y[b], b);
    }));
  }
}

TEST(Univariate, LeavesThePairsSortedAndTheRowSumsBehind) {
  std::vector<double> x{1e9 + 4, 1e9 + 1, 1e9 + 2}, y{0.1, 0.7, 0.3};
  const work_storage work(3);
  vemra_stats stats{};
  EXPECT_EQ(
      vemra_dcov_univariate(x.data(), y.data(), 3, VEMRA_UNSORTED, work.arrays, &stats, nullptr),
      VEMRA_OK);

  EXPECT_THAT(x, testing::ElementsAre(1e9 + 1, 1e9 + 2, 1e9 + 4));
  EXPECT_THAT(y, testing::ElementsAre(0.7, 0.3, 0.1));
  // The sorted x lie at offsets 1, 2 and 4, so their distances add up to 1 + 3, 1 + 2 and 3 + 2.
  EXPECT_THAT(std::vector(work.arrays.row_x, work.arrays.row_x + 3), testing::ElementsAre(4, 3, 5));
  EXPECT_THAT(std::vector(work.arrays.row_y, work.arrays.row_y + 3),
              testing::Pointwise(testing::DoubleNear(1e-15), {1.0, 0.6, 0.8}));
}

TEST(Univariate, ChecksItsArgumentsBeforeItTouchesThem) {
  double x[] = {3, 2, 1}, y[] = {1, 2, 3};
  work_storage work(3);
  vemra_stats stats{};
  const auto status_for = [&](int64_t n) {
    return vemra_dcov_univariate(x, y, n, VEMRA_UNSORTED, work.arrays, &stats, nullptr);
  };
  EXPECT_EQ(status_for(2), -202);
  EXPECT_EQ(status_for(int64_t{1} << 31), -203);
  // Now both the array and n are unacceptable, and the code for the array wins.
  work.arrays.prefix_xy = nullptr;
  EXPECT_EQ(status_for(2), -101);
  EXPECT_THAT(x, testing::ElementsAre(3, 2, 1));
}

}  // namespace
