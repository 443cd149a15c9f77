#pragma once

#include <cstdint>
#include <utility>

/// The twelve arrays of the univariate statistic, n elements each and n + 1 for the prefix sums.
/// What they hold on entry does not matter. An element's rank is its place in ascending x.
struct vemra_work_arrays {
  /// By rank, on return: the row sums of the two distance matrices.
  double* row_x;
  double* row_y;
  /// By rank: x times y.
  double* xy;
  /// The ranks on their way to descending y, and the second buffer of that merge sort.
  int64_t* order;
  int64_t* order2;
  /// By rank: how many elements lie below in both rank and y. The `sum_` arrays add up those
  /// elements, with the help of the `prefix_` sums along `order`.
  int64_t* count_below;
  double* sum_x;
  double* prefix_x;
  double* sum_y;
  double* prefix_y;
  double* sum_xy;
  double* prefix_xy;

  static constexpr int64_t values_needed(int64_t n) { return 9 * n + 3; }
  static constexpr int64_t indices_needed(int64_t n) { return 3 * n; }

  /// Lays the arrays end to end in two blocks of those sizes.
  static vemra_work_arrays carve(double* values, int64_t* indices, int64_t n) {
    const auto next = [](auto*& block, int64_t count) {
      return std::exchange(block, block + count);
    };
    return {.row_x = next(values, n),
            .row_y = next(values, n),
            .xy = next(values, n),
            .order = next(indices, n),
            .order2 = next(indices, n),
            .count_below = next(indices, n),
            .sum_x = next(values, n),
            .prefix_x = next(values, n + 1),
            .sum_y = next(values, n),
            .prefix_y = next(values, n + 1),
            .sum_xy = next(values, n),
            .prefix_xy = next(values, n + 1)};
  }

  /// Whether all twelve are there.
  explicit operator bool() const {
    return row_x && row_y && xy && order && order2 && count_below && sum_x && prefix_x && sum_y &&
           prefix_y && sum_xy && prefix_xy;
  }
};
