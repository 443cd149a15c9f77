// The statistic estimated from random projections, in O(K n (p + q + log n)) time and without
// memory of its own (Huang and Huo 2017).
//
// The order of the draws is a contract: the same stream must give the same result.
#pragma once

#include <cstdint>

#include "dcor/records.h"
#include "dcor/samples.h"
#include "dcor/work_arrays.h"

/// Unit directions for X (`u`, p long) and for Y (`w`, q long), and the samples projected on them.
struct vemra_projection_arrays {
  double* u1;
  double* w1;
  double* u2;
  double* w2;
  double* px1;
  double* py1;
  double* px2;
  double* py2;

  static constexpr int64_t directions_needed(int64_t p, int64_t q) { return 2 * (p + q); }
  static constexpr int64_t projections_needed(int64_t n) { return 4 * n; }

  /// Lays the arrays end to end in two blocks of those sizes.
  static vemra_projection_arrays carve(double* directions, double* projections,
                                       const vemra_samples& samples) {
    const auto [x, y, n, p, q] = samples;
    return {directions,  directions + p,  directions + p + q,  directions + 2 * p + q,
            projections, projections + n, projections + 2 * n, projections + 3 * n};
  }

  /// Whether all eight are there.
  explicit operator bool() const { return u1 && w1 && u2 && w2 && px1 && py1 && px2 && py2; }
};

/// What an estimate needs besides the data.
struct vemra_rp_resources {
  /// K.
  int64_t nprojections;
  rng_stream* stream;
  vemra_projection_arrays arrays;
  vemra_work_arrays work;
};

/// Writes the statistics and, unless `pvalue` is null, the p-value of the gamma test. With 343
/// columns or more it makes all its draws, writes nothing and returns VEMRA_PROJECTION_CONSTANT.
vemra_status vemra_rp_gamma(const vemra_samples& samples, const vemra_rp_resources& resources,
                            vemra_stats* stats, vemra_pvalue* pvalue);

/// As `vemra_rp_gamma` with the permutation test; dcor/permutation.h says what it writes.
vemra_status vemra_rp_perm(const vemra_sample_copies& samples, int64_t npermutations,
                           const vemra_rp_resources& resources, vemra_stats* stats,
                           vemra_pvalue* pvalue);

/// Fills `v` with a direction uniform on the unit sphere: `length` normal deviates, scaled by the
/// factor that it returns.
double vemra_random_direction(double* v, int64_t length, rng_stream* stream);
