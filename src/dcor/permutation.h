// The permutation test: how often does a random pairing of the rows reach the observed statistic?
//
// A test writes the observed statistics, and then the p-value (count + 1) / (B + 1); that is NaN
// when there is no statistic to reach, and is not written at all for B = 0 or after a failure. The
// shuffles build on each other and are the only draws, n to a permutation.
#pragma once

#include <cstdint>

#include "dcor/direct.h"
#include "dcor/records.h"
#include "dcor/samples.h"
#include "dcor/work_arrays.h"

vemra_status vemra_perm_univariate(double* x, double* y, int64_t n, int64_t npermutations,
                                   rng_stream* stream, const vemra_work_arrays& work,
                                   vemra_stats* stats, vemra_pvalue* pvalue);

/// The arguments are the caller's to check.
vemra_status vemra_perm_multivariate(const vemra_sample_copies& samples, int64_t npermutations,
                                     rng_stream* stream, const vemra_direct_resources& resources,
                                     vemra_stats* stats, vemra_pvalue* pvalue);

/// A forward Fisher-Yates shuffle that draws one deviate for every row, the last included.
void vemra_shuffle_rows(double* data, int64_t n, int64_t cols, rng_stream* stream);

/// Shuffles the matrix with fewer columns; Y on a tie.
void vemra_break_pairing(const vemra_sample_copies& samples, rng_stream* stream);

/// How far apart the exact path may put two equal values of dCov^2: it adds n^2 / 2 products one
/// after another, so its rounding grows with n^2. Held well below the spread of the permuted
/// values, which with many columns is far less than an n-th of the null mean.
double vemra_pair_pass_tolerance(const vemra_moments& observed, int64_t n);

/// Counts the permutations that reach the observed statistic.
class vemra_tally {
 public:
  /// `null_mean` is the product of the samples' mean distances. A dCov^2 that falls short by the
  /// rounding of sums over `n` rows, or by `least_tolerance` if that is more, counts as a tie.
  vemra_tally(double observed_dcov, double null_mean, int64_t n, double least_tolerance = 0);

  void add(double dcov_squared);
  void write(vemra_pvalue* pvalue) const;

 private:
  double threshold_;
  int64_t permutations_ = 0;
  int64_t reached_ = 0;
};
