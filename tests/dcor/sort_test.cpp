/*
 * Tests vemra_sort_carry, which sorts keys and moves companion arrays along with them. The helper
 * origins lets the companions start as row numbers, so that after the sort they tell where each
 * key came from, and checks that nothing was lost or doubled. The tests then look at the order of
 * the keys, at NaN among them, and at the exact places of equal keys.
 */
#include "dcor/sort.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "support/samples.h"
#include "support/values.h"

namespace {

/// Sorts with one companion and with three, and gives where each key came from.
std::vector<double> origins(int n, const std::function<double(int)>& key) {
  std::vector<double> keys(n), from(n);
  for (int i = 0; i < n; ++i) keys[i] = key(i);
  std::iota(from.begin(), from.end(), 0.0);
  std::vector<double> keys_again = keys, a = from, b = from, c = from;

  vemra_sort_carry(keys.data(), n, std::array{from.data()});
  vemra_sort_carry(keys_again.data(), n, std::array{a.data(), b.data(), c.data()});
  // The number of companions must not influence where a key goes, even among equal keys.
  EXPECT_TRUE(a == from && b == from && c == from);
  EXPECT_EQ(std::set(from.begin(), from.end()).size(), n);
  for (int i = 0; i < n; ++i) {
    // The key is computed again from its origin, which proves that key and companion moved
    // together. The matcher treats NaN as equal to NaN, as the test with NaN keys needs.
    EXPECT_THAT(keys[i], testing::NanSensitiveDoubleEq(key(static_cast<int>(from[i]))));
  }
  return from;
}

TEST(Sort, OrdersKeysOfEveryShape) {
  const matrix z = normal_matrix(1000, 1, 1);
  const std::function<double(int)> shapes[] = {
      [&](int i) { return z(i, 0); },         [&](int i) { return std::round(z(i, 0)); },
      [&](int i) { return i + z(i, 0); },     [](int i) { return -i; },
      [](int i) { return std::abs(i - 20); }, [](int i) { return i % 17; },
  };
  for (const auto& key : shapes) {
    for (const int n : {0, 1, 7, 8, 40, 41, 1000}) {
      EXPECT_TRUE(std::ranges::is_sorted(origins(n, key), {},
                                         [&](double i) { return key(static_cast<int>(i)); }))
          << "shape " << &key - shapes << ", n " << n;
    }
  }
}

TEST(Sort, LosesNothingAmongNaNs) {
  // No order is expected here, since NaN has none. The checks inside origins still demand that
  // every key and row number survives.
  origins(500, [](int i) { return i % 7 == 3 ? NOT_A_NUMBER : i * 37 % 101; });
}

// Where equal keys end up decides the order of later sums. The expected places come from a
// separate, literal model of the algorithm.
TEST(Sort, LeavesEqualKeysInAFixedOrder) {
  // The sort is not stable: rows 0, 46, 39, 16 and 23 all have key 0 and come out in that order.
  // In the second case rows 2, 1 and 5 share key 0. A change that still sorts correctly but moves
  // equal keys fails here.
  EXPECT_EQ(origins(48, [](int i) { return (7 * i * i + 3 * i) % 23; }),
            (std::vector<double>{0,  46, 39, 16, 23, 13, 3,  36, 26, 17, 40, 45, 22, 34, 28, 5,
                                 11, 42, 43, 19, 20, 35, 12, 4,  27, 47, 1,  15, 24, 38, 2,  37,
                                 25, 14, 8,  31, 29, 33, 10, 6,  30, 7,  9,  32, 44, 41, 18, 21}));
  EXPECT_EQ(origins(30, [](int i) { return i % 5 == 0 ? (i / 3) ^ 1 : i / 3; }),
            (std::vector<double>{2,  1,  5,  0,  3,  4,  6,  7,  8,  10, 9,  11, 15, 12, 13,
                                 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 25, 27, 28, 29}));
}

}  // namespace
