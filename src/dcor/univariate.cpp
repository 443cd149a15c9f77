#include "dcor/univariate.h"

#include <cmath>

#include "dcor/checks.h"
#include "dcor/dominance.h"
#include "dcor/sort.h"
#include "dcor/special/kernels.h"

namespace {

/// The value nearest to the mean; it is no further from the mean than the median is.
double central_value(const double* values, int64_t n) {
  const double mean = vec_sum(values, static_cast<int32_t>(n)) / static_cast<double>(n);
  double central = values[0];
  double least = std::abs(central - mean);
  for (int64_t i = 1; i < n; ++i) {
    if (const double gap = std::abs(values[i] - mean); gap < least) {
      least = gap;
      central = values[i];
    }
  }
  return central;
}

/// The means of |x_i - x_j| |y_i - y_j| and of the squared distances.
///
/// The absolute product is the signed one, (x_j - x_i)(y_j - y_i), on the pairs where j dominates
/// i, and its negative on the others. So its sum is twice the signed sum over the dominated pairs,
/// which multiplies out into the dominance sums, less the signed sum over all, a covariance.
vemra_pair_means pair_means(const double* x, const double* y, int64_t n,
                            const vemra_work_arrays& work) {
  const auto count = static_cast<int32_t>(n);
  const auto nd = static_cast<double>(n);
  const double mean_x = vec_sum(x, count) / nd;
  const double mean_y = vec_sum(y, count) / nd;

  double own_products = 0, sxy = 0, sxx = 0, syy = 0;
  for (int64_t k = 0; k < n; ++k) {
    own_products += static_cast<double>(work.count_below[k]) * work.xy[k];
    const double dx = x[k] - mean_x;
    const double dy = y[k] - mean_y;
    sxy += dx * dy;
    sxx += dx * dx;
    syy += dy * dy;
  }

  const double dominated = vec_sum(work.sum_xy, count) + own_products - vec_dot(work.sum_x, y, n) -
                           vec_dot(work.sum_y, x, n);
  const double all = sxy * nd;
  return {.xy = (4 * dominated - all - all) / static_cast<double>(n * n),
          .xx = 2 * sxx / nd,
          .yy = 2 * syy / nd};
}

/// Row sums of the distances of a column, whose k-th smallest value is element `ascending(k)`.
/// Each is the sum of the values above less the sum of those below, set off against its own.
template <class Ascending>
void fill_row_sums(const double* values, int64_t n, Ascending ascending, double* rows) {
  double total = 0;
  for (int64_t k = 0; k < n; ++k) total += values[ascending(k)];

  double so_far = 0;
  for (int64_t k = 0; k < n; ++k) {
    const double value = values[ascending(k)];
    so_far += value;
    rows[ascending(k)] = (static_cast<double>(2 * k + 2 - n) * value + total) - 2 * so_far;
  }
}

}  // namespace

vemra_moments vemra_univariate_moments(double* x, double* y, int64_t n, vemra_sorted sorted,
                                       const vemra_work_arrays& work) {
  if (sorted != VEMRA_SORTED) vemra_sort_carry(x, n, std::array{y});

  // Distances ignore a shift, but the products below do not: without it a timestamp-sized offset
  // cancels every significant digit. A shift by a value of the sample's own turns a constant
  // column into exact zeros.
  const vemra_shifted_column shifted_x{x, x[n / 2]};
  const vemra_shifted_column shifted_y{y, central_value(y, n)};
  const int64_t* descending_y = vemra_sum_dominated(shifted_x, shifted_y, n, work);

  // The prefix arrays have done their work, and can hold the shifted columns from here on.
  double* centred_x = work.prefix_x;
  double* centred_y = work.prefix_y;
  for (int64_t k = 0; k < n; ++k) {
    centred_x[k] = shifted_x[k];
    centred_y[k] = shifted_y[k];
    work.xy[k] = centred_x[k] * centred_y[k];
  }
  fill_row_sums(
      centred_x, n, [](int64_t k) { return k; }, work.row_x);
  fill_row_sums(
      centred_y, n, [&](int64_t k) { return descending_y[n - 1 - k]; }, work.row_y);
  return vemra_form_moments(pair_means(centred_x, centred_y, n, work), {work.row_x, work.row_y}, n);
}

vemra_status vemra_dcov_univariate(double* x, double* y, int64_t n, vemra_sorted sorted,
                                   const vemra_work_arrays& work, vemra_stats* stats,
                                   vemra_pvalue* pvalue) {
  if (const vemra_status status =
          vemra_first_failure(vemra_check_present(x, y, work, stats), vemra_check_rows(n))) {
    return status;
  }
  return vemra_deliver(vemra_univariate_moments(x, y, n, sorted, work), n, stats, pvalue);
}
