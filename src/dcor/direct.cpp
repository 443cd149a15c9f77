/*
 * Computes the exact statistic without storing the distances. A pass over the pairs, in this
 * thread or shared among workers, fills the row sums and the sum of products. The variances come
 * from the column scatter, `vemra_form_moments` joins the parts, and `vemra_dcov_direct` hands the
 * moments to `vemra_deliver`.
 */
#include "dcor/direct.h"

#include "dcor/distances.h"
#include "dcor/workers.h"

namespace {

/// The squared distances of all pairs add up to 2n times the scatter about the column means, which
/// spares the variances a pass over the pairs.
double mean_squared_distance(const double* data, int64_t n, int64_t columns) {
  // For a single column holding 0 and 2 the scatter is 2, and the result is 4 * 2 / 4 = 2, the
  // mean of the squares 0, 4, 4 and 0.
  const double scatter =
      vec_run_native([=](auto form) { return vemra_column_scatter(form, data, n, columns); });
  return static_cast<double>(2 * n) * scatter / static_cast<double>(n * n);
}

}  // namespace

vemra_status vemra_direct_moments(const vemra_samples& samples,
                                  const vemra_direct_resources& resources, vemra_moments& moments) {
  const int64_t n = samples.n;
  const vemra_row_sums rows = resources.rows;

  double products = 0.0;
  // Both branches must fill `rows` before the moments are formed, and give a sum over ordered
  // pairs, hence the shared division by n * n.
  if (const int64_t workers = vemra_worker_count(resources.nthreads, n); workers > 1) {
    const vemra_status status =
        vemra_threaded_pass(resources.pool, samples, workers, rows, products);
    if (status != VEMRA_OK) return status;
  } else {
    products = vec_run_native([=](auto form) { return vemra_pair_pass(form, samples, rows); });
  }

  moments = vemra_form_moments({.xy = products / static_cast<double>(n * n),
                                .xx = mean_squared_distance(samples.x, n, samples.p),
                                .yy = mean_squared_distance(samples.y, n, samples.q)},
                               rows, n);
  return VEMRA_OK;
}

vemra_status vemra_dcov_direct(const vemra_samples& samples,
                               const vemra_direct_resources& resources, vemra_stats* stats,
                               vemra_pvalue* pvalue) {
  vemra_moments moments{};
  // The condition relies on VEMRA_OK being zero.
  if (const vemra_status status = vemra_direct_moments(samples, resources, moments)) return status;
  return vemra_deliver(moments, samples.n, stats, pvalue);
}
