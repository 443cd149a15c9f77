#include "dcor/moments.h"

#include <cmath>
#include <limits>

#include "dcor/gamma_rule.h"
#include "dcor/special/kernels.h"

namespace {

/// A V-statistic cannot be negative, so one that is has only been rounded below 0. NaN is passed
/// on, and minus infinity, which is an overflow and no rounding, becomes NaN.
double root_of(double v_statistic) {
  return v_statistic < 0 && std::isfinite(v_statistic) ? 0.0 : std::sqrt(v_statistic);
}

}  // namespace

vemra_stats vemra_moments::stats() const {
  const double spread = dvar_x * dvar_y;
  return {dcov, spread < std::numeric_limits<double>::min() ? 0.0 : dcov / std::sqrt(spread)};
}

vemra_moments vemra_form_moments(const vemra_pair_means& pairs, const vemra_row_sums& rows,
                                 int64_t n) {
  const auto [a, b] = rows;
  const auto nn = static_cast<double>(n * n);
  const auto row_term = [&](const double* u, const double* v) {
    return 2 * vec_dot(u, v, n) / nn / static_cast<double>(n);
  };
  const double mean_x = vec_sum(a, static_cast<int32_t>(n)) / nn;
  const double mean_y = vec_sum(b, static_cast<int32_t>(n)) / nn;

  // The variances take their terms in another order than the covariance; the last bits show it.
  return {.dcov = root_of(pairs.xy - row_term(a, b) + mean_x * mean_y),
          .dvar_x = root_of(mean_x * mean_x - row_term(a, a) + pairs.xx),
          .dvar_y = root_of(mean_y * mean_y - row_term(b, b) + pairs.yy),
          .mean_x = mean_x,
          .mean_y = mean_y};
}

vemra_status vemra_deliver(const vemra_moments& moments, int64_t n, vemra_stats* stats,
                           vemra_pvalue* pvalue) {
  *stats = moments.stats();
  if (!pvalue) return VEMRA_OK;
  return vemra_gamma_rule(
      {.mean = moments.null_mean(),
       .variance = 2 * moments.dvar_x * moments.dvar_x * moments.dvar_y * moments.dvar_y,
       .estimate = moments.dcov,
       .statistic = static_cast<double>(n) * moments.dcov * moments.dcov},
      pvalue);
}
