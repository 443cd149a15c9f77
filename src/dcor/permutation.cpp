#include "dcor/permutation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "dcor/checks.h"
#include "dcor/univariate.h"
#include "rng/stream.h"

namespace {

/// How far below the observed dCov^2, as a share of the null mean, a permutation still ties with
/// it.
///
/// Data with few levels give many permutations exactly the observed statistic, and rounding would
/// put about half of those just below it. dCov^2 is a difference of terms the size of the null
/// mean, and the rounding in sums over n rows grows with n. But under independence dCov^2 is itself
/// only an n-th of the null mean, and the tolerance must stay well below that.
double tie_tolerance(int64_t n) {
  const auto rows = static_cast<double>(n);
  return std::min(std::max(1e-12, rows * 0x1p-53), 0.01 / rows);
}

}  // namespace

vemra_tally::vemra_tally(double observed_dcov, double null_mean, int64_t n, double least_tolerance)
    : threshold_(observed_dcov * observed_dcov -
                 std::max(tie_tolerance(n) * null_mean, least_tolerance)) {}

double vemra_pair_pass_tolerance(const vemra_moments& observed, int64_t n) {
  const auto rows = static_cast<double>(n);
  const double rounding = rows * rows * 0x1p-54 * observed.null_mean();
  const double spread = observed.dvar_x * observed.dvar_y / rows;
  return std::min(rounding, 1e-4 * spread);
}

void vemra_tally::add(double dcov_squared) {
  ++permutations_;
  if (dcov_squared >= threshold_) ++reached_;
}

void vemra_tally::write(vemra_pvalue* pvalue) const {
  if (permutations_ == 0) return;
  // Nothing reaches a NaN, and that must not pass for the strongest evidence there is.
  *pvalue = std::isfinite(threshold_)
                ? static_cast<double>(reached_ + 1) / static_cast<double>(permutations_ + 1)
                : std::numeric_limits<double>::quiet_NaN();
}

void vemra_shuffle_rows(double* data, int64_t n, int64_t cols, rng_stream* stream) {
  for (int64_t i = 0; i < n; ++i) {
    const double step = rng_stream_uniform(stream) * static_cast<double>(n - i);
    // A deviate just below 1 can round the sum up to n.
    const int64_t k = std::min(static_cast<int64_t>(static_cast<double>(i) + step), n - 1);
    for (int64_t c = 0; c < cols; ++c) std::swap(data[i * cols + c], data[k * cols + c]);
  }
}

void vemra_break_pairing(const vemra_sample_copies& samples, rng_stream* stream) {
  const auto [x, y, n, p, q] = samples;
  vemra_shuffle_rows(p < q ? x : y, n, std::min(p, q), stream);
}

vemra_status vemra_perm_univariate(double* x, double* y, int64_t n, int64_t npermutations,
                                   rng_stream* stream, const vemra_work_arrays& work,
                                   vemra_stats* stats, vemra_pvalue* pvalue) {
  if (const vemra_status status =
          vemra_first_failure(vemra_check_present(x, y, stream, work, stats), vemra_check_rows(n),
                              vemra_check_permutations(npermutations))) {
    return status;
  }
  const vemra_moments observed = vemra_univariate_moments(x, y, n, VEMRA_UNSORTED, work);
  *stats = observed.stats();

  vemra_tally tally(observed.dcov, observed.null_mean(), n);
  for (int64_t b = 0; b < npermutations; ++b) {
    vemra_shuffle_rows(y, n, 1, stream);
    const double dcov = vemra_univariate_moments(x, y, n, VEMRA_SORTED, work).dcov;
    tally.add(dcov * dcov);
  }
  tally.write(pvalue);
  return VEMRA_OK;
}

vemra_status vemra_perm_multivariate(const vemra_sample_copies& samples, int64_t npermutations,
                                     rng_stream* stream, const vemra_direct_resources& resources,
                                     vemra_stats* stats, vemra_pvalue* pvalue) {
  vemra_moments moments{};
  if (const vemra_status status = vemra_direct_moments(samples, resources, moments)) return status;
  *stats = moments.stats();

  vemra_tally tally(moments.dcov, moments.null_mean(), samples.n,
                    vemra_pair_pass_tolerance(moments, samples.n));
  for (int64_t b = 0; b < npermutations; ++b) {
    vemra_break_pairing(samples, stream);
    if (const vemra_status status = vemra_direct_moments(samples, resources, moments))
      return status;
    tally.add(moments.dcov * moments.dcov);
  }
  tally.write(pvalue);
  return VEMRA_OK;
}
