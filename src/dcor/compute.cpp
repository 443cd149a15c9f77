/*
 * Runs one request from checks to result. `vemra_compute` validates the arguments, secures a
 * random stream, copies the data where needed and packs it all in a `request`. `route` then picks
 * one of three paths, and each takes its work memory, asks once whether the pool refused, and
 * calls the permutation or the gamma form. Scopes hold the blocks, so early returns need no
 * clean-up of their own.
 */
#include "dcor/compute.h"

#include <cstring>

#include "dcor/checks.h"
#include "dcor/direct.h"
#include "dcor/permutation.h"
#include "dcor/projections.h"
#include "dcor/special/forms.h"
#include "dcor/univariate.h"
#include "host/missing.h"
#include "host/pool.h"
#include "rng/stream.h"

namespace {

/// A request that has passed its checks and has its stream.
struct request {
  host_pool* pool;
  const vemra_options& options;
  rng_stream* stream;
  // Points at the caller's matrices, or at `copies` once those are filled.
  vemra_samples samples;
  /// The same data as `samples`, on the paths that reorder them.
  vemra_sample_copies copies;
  vemra_stats* stats;
  vemra_pvalue* pvalue;

  bool permutes() const { return options.test == VEMRA_TEST_PERMUTATION; }
  bool is_univariate() const { return samples.p == 1 && samples.q == 1; }
};

bool has_missing_value(const vemra_matrix& matrix) {
  // The product is widened first, since 50,000 rows by 100,000 columns exceed 32 bits.
  for (int64_t i = 0; i < int64_t{matrix.rows} * matrix.cols; ++i) {
    if (host_is_missing(vec_scalar::load(matrix.data + i))) return true;
  }
  return false;
}

// The block belongs to the caller's scope and must not be used after it. The result is null when
// the pool refuses, which the caller detects through `refused`.
double* copy_into(pool_scope<2>& blocks, const vemra_matrix& matrix) {
  const int64_t count = int64_t{matrix.rows} * matrix.cols;
  auto* copy = blocks.take<double>(count);
  if (copy) std::memcpy(copy, matrix.data, count * sizeof(double));
  return copy;
}

// Works on the copies, which `vemra_compute` makes for one-column data whatever the test.
vemra_status run_univariate(const request& r) {
  const auto [x, y, n, p, q] = r.copies;
  pool_scope<2> blocks(r.pool);
  auto* values = blocks.take<double>(vemra_work_arrays::values_needed(n));
  auto* indices = blocks.take<int64_t>(vemra_work_arrays::indices_needed(n));
  if (blocks.refused()) return VEMRA_NO_RESOURCE;

  const auto work = vemra_work_arrays::carve(values, indices, n);
  return r.permutes() ? vemra_perm_univariate(x, y, n, r.options.npermutations, r.stream, work,
                                              r.stats, r.pvalue)
                      : vemra_dcov_univariate(x, y, n, VEMRA_UNSORTED, work, r.stats, r.pvalue);
}

vemra_status run_exact(const request& r) {
  const int64_t n = r.samples.n;
  pool_scope<1> blocks(r.pool);
  // One block serves both matrices: the first n sums are for x, the next n for y.
  auto* row_sums = blocks.take<double>(2 * n);
  if (blocks.refused()) return VEMRA_NO_RESOURCE;

  const vemra_direct_resources resources{.pool = r.pool,
                                         .nthreads = static_cast<int32_t>(r.options.nthreads),
                                         .rows = {row_sums, row_sums + n}};
  // Only the permutation test may use `copies` here; under the gamma test they are empty, and
  // `samples` reads the caller's data in place.
  return r.permutes() ? vemra_perm_multivariate(r.copies, r.options.npermutations, r.stream,
                                                resources, r.stats, r.pvalue)
                      : vemra_dcov_direct(r.samples, resources, r.stats, r.pvalue);
}

vemra_status run_projections(const request& r) {
  const auto [x, y, n, p, q] = r.samples;
  pool_scope<4> blocks(r.pool);
  auto* values = blocks.take<double>(vemra_work_arrays::values_needed(n));
  auto* projections = blocks.take<double>(vemra_projection_arrays::projections_needed(n));
  auto* directions = blocks.take<double>(vemra_projection_arrays::directions_needed(p, q));
  auto* indices = blocks.take<int64_t>(vemra_work_arrays::indices_needed(n));
  if (blocks.refused()) return VEMRA_NO_RESOURCE;

  const vemra_rp_resources resources{
      .nprojections = r.options.nprojections,
      .stream = r.stream,
      .arrays = vemra_projection_arrays::carve(directions, projections, r.samples),
      .work = vemra_work_arrays::carve(values, indices, n)};
  return r.permutes()
             ? vemra_rp_perm(r.copies, r.options.npermutations, resources, r.stats, r.pvalue)
             : vemra_rp_gamma(r.samples, resources, r.stats, r.pvalue);
}

// Two one-column matrices take the univariate path before the method is looked at, so
// `options.method` has no effect on them. For wider data an unknown method is reported ahead of an
// unknown test, since the test is checked only once a path is chosen.
vemra_status route(const request& r) {
  const auto with_known_test = [&](auto run) {
    return r.options.test == VEMRA_TEST_GAMMA || r.permutes() ? run(r) : VEMRA_UNKNOWN_TEST;
  };
  if (r.is_univariate()) return with_known_test(run_univariate);
  if (r.options.method == VEMRA_METHOD_EXACT) return with_known_test(run_exact);
  if (r.options.method == VEMRA_METHOD_PROJECTIONS) return with_known_test(run_projections);
  return VEMRA_UNKNOWN_METHOD;
}

}  // namespace

vemra_status vemra_compute(host_pool* pool, const vemra_matrix& x, const vemra_matrix& y,
                           const vemra_options& options, vemra_stats* stats, vemra_pvalue* pvalue) {
  if (const vemra_status status = vemra_first_failure(
          vemra_check_present(pool, stats, pvalue, x.data, y.data),
          vemra_require(x.rows == y.rows, VEMRA_ROWS_DIFFER), vemra_check_rows(x.rows),
          vemra_check_columns(x.cols, y.cols), vemra_check_permutations(options.npermutations),
          vemra_check_projections(options.nprojections), vemra_check_threads(options.nthreads))) {
    return status;
  }
  // Comes after the checks, because the scan reads the data and relies on the pointers and sizes.
  if (has_missing_value(x) || has_missing_value(y)) return VEMRA_MISSING_VALUE;

  request r{.pool = pool,
            .options = options,
            .stream = options.stream,
            .samples = {x.data, y.data, x.rows, x.cols, y.cols},
            .copies = {},
            .stats = stats,
            .pvalue = pvalue};

  // Also for a path that draws nothing, so that a bad generator setting shows on every path.
  pool_scope<1> own_stream(pool);
  // A stream from the caller is used as it stands; only a new one is initialised. Its scope lies
  // outside this block so that it lasts until `route` returns.
  if (!r.stream) {
    r.stream = own_stream.adopt(rng_stream_new(pool));
    if (!r.stream) return VEMRA_NO_RESOURCE;
    if (rng_stream_init(r.stream) != RNG_ST_OK) return VEMRA_STREAM_FAILED;
  }

  pool_scope<2> copies(pool);
  if (r.permutes() || r.is_univariate()) {
    r.copies = {copy_into(copies, x), copy_into(copies, y), x.rows, x.cols, y.cols};
    if (copies.refused()) return VEMRA_NO_RESOURCE;
    // Both views must name the same arrays, or a path that reorders `copies` would leave `samples`
    // in the old order.
    r.samples = r.copies;
  }

  return route(r);
}
