/*
 * Compares the summation kernels bit for bit with a plain loop that adds in the same prescribed
 * order. Rounding makes every sum depend on that order, so the checks use exact equality and data
 * of many magnitudes. Each form is called directly, and the versions that choose a form themselves
 * are compared only when the form under test has the native width.
 */
#include "dcor/special/kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numeric>

#include "support/plain_order.h"
#include "support/samples.h"

namespace {

/// Of many magnitudes, so that another order of additions shows.
const std::vector<double> VALUES =
    normal_matrix(400, 1, 1).mapped([](double z) { return std::sinh(3 * z); }).values;

template <class Form>
class Kernels : public testing::Test {};
using forms = testing::Types<vec_form128, vec_form256>;
TYPED_TEST_SUITE(Kernels, forms);

TYPED_TEST(Kernels, SumInTheirOrderAtEveryLengthAndAlignment) {
  constexpr int WIDTH = TypeParam::width;
  // Four neighbouring starts, 8 bytes apart, cover every position a double can have within a
  // 32-byte vector.
  for (const double* x = VALUES.data(); x < &VALUES[4]; ++x) {
    for (int n = 0; n < 90; ++n) {
      const double expected = plain_ordered_sum(0, {x, x + n}, head_of(x, WIDTH), WIDTH, 16,
                                                WIDTH == 2 ? 8 : 2, WIDTH == 2);
      ASSERT_EQ(vec_sum(TypeParam{}, x, n), expected) << n;
      if (WIDTH == native_width()) {
        ASSERT_EQ(vec_sum(x, n), expected) << n;
      }
    }
  }
  EXPECT_EQ(vec_sum(TypeParam{}, nullptr, -1), 0);
}

TYPED_TEST(Kernels, SumStridedWithoutAHead) {
  constexpr int WIDTH = TypeParam::width;
  for (const int stride : {0, 1, 3}) {
    std::vector<double> terms;
    // The step appends the term for the current n before raising it, so terms always holds n
    // values. With stride 3 and n = 2 these are VALUES[1] and VALUES[4].
    for (int n = 0; n < 90; terms.push_back(VALUES[1 + stride * n++])) {
      const double expected =
          plain_ordered_sum(0, terms, stride == 0 ? n : 0, WIDTH, 16, WIDTH == 2 ? 8 : 2);
      ASSERT_EQ(vec_sum_strided(TypeParam{}, &VALUES[1], stride, n), expected) << n;
      if (WIDTH == native_width()) {
        ASSERT_EQ(vec_sum_strided(&VALUES[1], stride, n), expected) << n;
      }
    }
  }
}

TYPED_TEST(Kernels, SumAMisalignedArrayOneByOne) {
  // The doubles begin 4 bytes past a multiple of 8, so stepping by whole elements never reaches a
  // vector boundary. The sum must then equal a plain one from left to right.
  alignas(8) char bytes[4 + 8 * 100];
  std::memcpy(bytes + 4, VALUES.data(), sizeof bytes - 4);
  EXPECT_EQ(vec_sum(TypeParam{}, reinterpret_cast<const double*>(bytes + 4), 100),
            std::accumulate(VALUES.data(), &VALUES[100], 0.0));
}

TEST(Forms, AvxIsFoundWhereTheCompilersRuntimeFindsIt) {
  EXPECT_EQ(vec_has_avx(), __builtin_cpu_supports("avx") != 0);
}

TEST(DotProduct, AddsItsProductsInPairs) {
  // Alone, each 1 would be lost beside 2^53; a pair of them is not, but the odd last one is.
  const double x[] = {0x1p52, 0, 1, 0.5, 1}, y[] = {2, 9, 1, 2, -0.5};
  // The products are 2^53, 0, 1, 1 and -0.5. Four of them give (2^53 + 0) + (1 + 1); with three,
  // the last 1 is added alone and rounds away.
  EXPECT_EQ(vec_dot(x, y, 4), 0x1p53 + 2);
  EXPECT_EQ(vec_dot(x, y, 3), 0x1p53);
  EXPECT_EQ(vec_dot(x + 2, y + 2, 3), 1.5);
  EXPECT_EQ(vec_dot(nullptr, nullptr, 0), 0);
}

}  // namespace
