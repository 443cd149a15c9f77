// The tuned passes of the exact statistic against the plain order, bit for bit.

#include "dcor/distances.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/plain_order.h"
#include "support/samples.h"

namespace {

// Forms all squares first, then adds them in the order of a vector loop of the given width. The
// head depends on where row j starts in memory, so swapping i and j can change the last bits.
double plain_distance(const matrix& m, int64_t i, int64_t j, int width) {
  std::vector<double> squares(m.cols);
  for (int k = 0; k < m.cols; ++k) squares[k] = (m(i, k) - m(j, k)) * (m(i, k) - m(j, k));
  const size_t head = head_of(&m.values[j * m.cols], width);
  return std::sqrt(plain_ordered_sum(0, squares, head, width, width == 2 ? 8 : 16, 4));
}

/// What a pass leaves behind. It starts from row sums that it must not rely on.
struct pass_result {
  std::vector<double> row_x, row_y;
  double products = 0;

  pass_result(int64_t n, double fill) : row_x(n, fill), row_y(n, fill) {}
  // Compares doubles exactly, with no tolerance, so a sum taken in another order can fail the
  // test.
  bool operator==(const pass_result&) const = default;
};

template <class Form>
class Distances : public testing::Test {
 protected:
  /// Tries `pass(form, samples, rows)` as built here and, in the processor's own form, as built for
  /// the processor.
  template <class Pass>
  static void expect_pass(const matrix& x, const matrix& y, Pass pass,
                          const pass_result& expected) {
    const vemra_samples samples{x.values.data(), y.values.data(), x.rows, x.cols, y.cols};
    const auto run = [&](auto form) {
      // Rows start at -1: a pass that adds to them without clearing them first gives a wrong sum,
      // and a row it should not touch must still hold -1.
      pass_result result(x.rows, -1);
      result.products =
          pass(form, samples, vemra_row_sums{result.row_x.data(), result.row_y.data()});
      return result;
    };
    EXPECT_TRUE(run(Form{}) == expected) << x.cols << " and " << y.cols << " columns";
    // Only the form of the processor's own width is run a second time, through `vec_run_native`.
    if (Form::width == native_width()) {
      EXPECT_TRUE(vec_run_native(run) == expected) << x.cols << " and " << y.cols << " columns";
    }
  }

  static constexpr int ROWS = 43;
  // The two counts differ in every pair, so a pass that mixed up the columns of X and Y would be
  // noticed.
  static constexpr std::pair<int, int> COLUMNS[8] = {{1, 2},   {3, 7},   {8, 9},  {10, 4},
                                                     {15, 16}, {17, 19}, {37, 5}, {100, 66}};
};
using forms = testing::Types<vec_form128, vec_form256>;
TYPED_TEST_SUITE(Distances, forms);

TYPED_TEST(Distances, ThePairPassKeepsThePlainOrder) {
  for (const auto& [p, q] : this->COLUMNS) {
    const matrix x = normal_matrix(this->ROWS, p, 1), y = normal_matrix(this->ROWS, q, 2);
    pass_result expected(x.rows, 0);
    // Visits each pair once with i > j, 903 pairs for 43 rows, and adds its distance to both rows.
    // The zero diagonal is left out.
    for (int i = 1; i < x.rows; ++i) {
      for (int j = 0; j < i; ++j) {
        const double dx = plain_distance(x, i, j, TypeParam::width);
        const double dy = plain_distance(y, i, j, TypeParam::width);
        for (const int row : {i, j}) {
          expected.row_x[row] += dx;
          expected.row_y[row] += dy;
        }
        expected.products += dx * dy;
      }
    }
    // Each product stands for (i, j) and (j, i); doubling once at the end is exact and adds no
    // rounding.
    expected.products *= 2;
    this->expect_pass(
        x, y, [](auto... arguments) { return vemra_pair_pass(arguments...); }, expected);
  }
}

TYPED_TEST(Distances, AWorkersPassKeepsThePlainOrderAndToItsOwnRows) {
  for (const auto& [p, q] : this->COLUMNS) {
    const matrix x = normal_matrix(this->ROWS, p, 1), y = normal_matrix(this->ROWS, q, 2);
    pass_result expected(x.rows, -1);
    // A worker takes rows 5 to 19, both included, and runs over all 43 partners of each. Pairs
    // within the block are thus met from both sides, and the products are not doubled.
    for (int i = 5; i <= 19; ++i) {
      expected.row_x[i] = expected.row_y[i] = 0;
      for (int j = 0; j < x.rows; ++j) {
        const double dx = plain_distance(x, i, j, TypeParam::width);
        const double dy = plain_distance(y, i, j, TypeParam::width);
        expected.row_x[i] += dx;
        expected.row_y[i] += dy;
        expected.products += dx * dy;
      }
    }
    const auto pass = [](auto form, const auto& samples, const auto& rows) {
      return vemra_block_pass(form, samples, 5, 19, rows);
    };
    this->expect_pass(x, y, pass, expected);
  }
}

TYPED_TEST(Distances, TheColumnPassKeepsThePlainOrder) {
  constexpr int WIDTH = TypeParam::width;
  // The lengths 3 to 69 leave every possible remainder for blocks of 8 and of 16.
  for (int n = 3; n < 70; ++n) {
    const matrix x = normal_matrix(n, 3, n);
    double expected = 0;
    for (int k = 0; k < 3; ++k) {
      // The mean comes from the library's own strided sum, so this test pins the order of the
      // squares and not that of the mean.
      const double mean = vec_sum_strided(TypeParam{}, &x.values[k], 3, n) / n;
      std::vector<double> squares(n);
      for (int i = 0; i < n; ++i) squares[i] = (x(i, k) - mean) * (x(i, k) - mean);
      // The running sum enters the next column as its starting value; adding up separate column
      // sums could round differently.
      expected = plain_ordered_sum(expected, squares, 0, WIDTH, WIDTH == 2 ? 8 : 16, 2);
    }
    ASSERT_EQ(vemra_column_scatter(TypeParam{}, x.values.data(), n, 3), expected) << n;
  }
}

}  // namespace
