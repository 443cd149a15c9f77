#include "dcor/projections.h"

#include <cmath>
#include <limits>
#include <optional>

#include "dcor/checks.h"
#include "dcor/gamma_rule.h"
#include "dcor/permutation.h"
#include "dcor/sort.h"
#include "dcor/special/functions.h"
#include "dcor/special/ordered_sum.h"
#include "dcor/univariate.h"
#include "rng/stream.h"

namespace {

double square(double value) { return value * value; }

/// Projects the rows as seen from the first one. Distances ignore that shift, and without it a
/// column far from zero would drown the others. Every row adds its products in the same order, so
/// equal rows stay exactly equal.
void project(const double* data, int64_t n, int64_t columns, const double* direction, double* out) {
  for (int64_t i = 0; i < n; ++i) {
    const double* row = data + i * columns;
    out[i] =
        vec_ordered_sum<vec_form128, vec_order{4, 2}>(0.0, 0, columns, [=](auto form, int64_t k) {
          return (form.load(row + k) - form.load(data + k)) * form.load(direction + k);
        });
  }
}

/// C_d, the ratio of a length in d dimensions to the mean length of its projections; nothing when
/// a Gamma function in it overflows.
std::optional<double> projection_constant(int64_t d) {
  constexpr double SQRT_PI = 1.7724538509055159;
  double upper = 0;
  double lower = 0;
  if (sf_gamma(static_cast<double>(d + 1) * 0.5, &upper) != 0) return std::nullopt;
  if (sf_gamma(static_cast<double>(d) * 0.5, &lower) != 0) return std::nullopt;
  return SQRT_PI * upper / lower;
}

/// Sums over the repetitions of what the projected samples give.
struct repetition_sums {
  /// dCov^2 between the samples, and between two projections of each.
  double xy = 0;
  double xx = 0;
  double yy = 0;
  /// dVarX^2 dVarY^2.
  double variances = 0;
  /// Mean distances.
  double mean_x = 0;
  double mean_y = 0;
};

void add_repetition(const vemra_samples& samples, const vemra_rp_resources& resources,
                    repetition_sums& sums) {
  const auto [x, y, n, p, q] = samples;
  const auto [u1, w1, u2, w2, px1, py1, px2, py2] = resources.arrays;
  const vemra_work_arrays& work = resources.work;

  vemra_random_direction(u1, p, resources.stream);
  vemra_random_direction(u2, p, resources.stream);
  vemra_random_direction(w1, q, resources.stream);
  vemra_random_direction(w2, q, resources.stream);
  project(x, n, p, u1, px1);
  project(y, n, q, w1, py1);
  project(x, n, p, u2, px2);
  project(y, n, q, w2, py2);

  // One sort serves the first two statistics. The third reorders py1, and so comes last.
  vemra_sort_carry(px1, n, std::array{py1, px2, py2});
  const vemra_moments between = vemra_univariate_moments(px1, py1, n, VEMRA_SORTED, work);
  sums.xy += square(between.dcov);
  sums.variances += square(between.dvar_x * between.dvar_y);
  sums.mean_x += between.mean_x;
  sums.mean_y += between.mean_y;
  sums.xx += square(vemra_univariate_moments(px1, px2, n, VEMRA_SORTED, work).dcov);
  sums.yy += square(vemra_univariate_moments(py1, py2, n, VEMRA_UNSORTED, work).dcov);
}

struct estimate {
  vemra_stats stats;
  vemra_gamma_inputs gamma;
  /// C_p C_q.
  double scale;
};

std::optional<estimate> observe(const vemra_samples& samples, const vemra_rp_resources& resources) {
  repetition_sums sums;
  for (int64_t i = 0; i < resources.nprojections; ++i) add_repetition(samples, resources, sums);

  const std::optional<double> cp = projection_constant(samples.p);
  const std::optional<double> cq = projection_constant(samples.q);
  if (!cp || !cq) return std::nullopt;

  const auto k = static_cast<double>(resources.nprojections);
  const double scale = *cp * *cq;
  const double dcov2 = sums.xy / k * *cp * *cq;
  const double dvar2_x = sums.xx / k * *cp * *cp;
  const double dvar2_y = sums.yy / k * *cq * *cq;
  const double spread = dvar2_x * dvar2_y;
  const double dcor =
      spread < std::numeric_limits<double>::min() ? 0.0 : std::sqrt(dcov2 / std::sqrt(spread));

  // The variance of a mean of K terms: their covariances with each other, then their own
  // variances. Both are of the fourth power in the data's unit, so the p-value is free of it.
  const double variance =
      2 * ((k - 1) / k * dvar2_x * dvar2_y + sums.variances / k * scale * scale / k);
  return estimate{.stats = {std::sqrt(dcov2), dcor},
                  .gamma = {.mean = sums.mean_x / k * (sums.mean_y / k) * *cp * *cq,
                            .variance = variance,
                            .estimate = dcov2,
                            .statistic = static_cast<double>(samples.n) * dcov2},
                  .scale = scale};
}

/// The mean of the projected dCov^2. Without the variances, one direction a sample is enough.
double mean_projected_dcov2(const vemra_samples& samples, const vemra_rp_resources& resources) {
  const auto [x, y, n, p, q] = samples;
  const vemra_projection_arrays& arrays = resources.arrays;
  double sum = 0;
  for (int64_t i = 0; i < resources.nprojections; ++i) {
    vemra_random_direction(arrays.u1, p, resources.stream);
    vemra_random_direction(arrays.w1, q, resources.stream);
    project(x, n, p, arrays.u1, arrays.px1);
    project(y, n, q, arrays.w1, arrays.py1);
    sum += square(
        vemra_univariate_moments(arrays.px1, arrays.py1, n, VEMRA_UNSORTED, resources.work).dcov);
  }
  return sum / static_cast<double>(resources.nprojections);
}

vemra_status check(const vemra_samples& samples, int64_t npermutations,
                   const vemra_rp_resources& resources, const vemra_stats* stats) {
  return vemra_first_failure(vemra_check_present(samples.x, samples.y, resources.stream,
                                                 resources.arrays, resources.work, stats),
                             vemra_check_rows(samples.n), vemra_check_columns(samples.p, samples.q),
                             vemra_check_permutations(npermutations),
                             vemra_check_projections(resources.nprojections));
}

}  // namespace

double vemra_random_direction(double* v, int64_t length, rng_stream* stream) {
  double squares = 0;
  for (int64_t i = 0; i < length; ++i) {
    v[i] = rng_stream_normal(stream);
    squares += square(v[i]);
  }
  const double factor = 1 / std::sqrt(squares);
  for (int64_t i = 0; i < length; ++i) v[i] *= factor;
  return factor;
}

vemra_status vemra_rp_gamma(const vemra_samples& samples, const vemra_rp_resources& resources,
                            vemra_stats* stats, vemra_pvalue* pvalue) {
  if (const vemra_status status = check(samples, 0, resources, stats)) return status;
  const std::optional<estimate> observed = observe(samples, resources);
  if (!observed) return VEMRA_PROJECTION_CONSTANT;

  *stats = observed->stats;
  return pvalue ? vemra_gamma_rule(observed->gamma, pvalue) : VEMRA_OK;
}

vemra_status vemra_rp_perm(const vemra_sample_copies& samples, int64_t npermutations,
                           const vemra_rp_resources& resources, vemra_stats* stats,
                           vemra_pvalue* pvalue) {
  if (!pvalue) return VEMRA_NO_RESOURCE;
  if (const vemra_status status = check(samples, npermutations, resources, stats)) return status;
  const std::optional<estimate> observed = observe(samples, resources);
  if (!observed) return VEMRA_PROJECTION_CONSTANT;
  *stats = observed->stats;

  vemra_tally tally(stats->dcov, observed->gamma.mean, samples.n);
  for (int64_t b = 0; b < npermutations; ++b) {
    vemra_break_pairing(samples, resources.stream);
    tally.add(observed->scale * mean_projected_dcov2(samples, resources));
  }
  tally.write(pvalue);
  return VEMRA_OK;
}
