// From sums over distances to the statistics (Szekely, Rizzo and Bakirov 2007).
//
// With a_ij and b_ij the distances between rows of X and of Y, and a_i and b_i their row sums,
//
//   dCov^2 = sum(a_ij b_ij) / n^2  -  2 sum(a_i b_i) / n^3  +  sum(a_i) sum(b_i) / n^4,
//
// and a distance variance is the same with X, or Y, on both sides. The univariate and the exact
// path differ only in how they come by the first term and the row sums.
#pragma once

#include <cstdint>

#include "dcor/records.h"

/// The row sums of the two distance matrices, n each.
struct vemra_row_sums {
  double* rowsum_x;
  double* rowsum_y;
};

/// The first term of each V-statistic: the means of a_ij b_ij, a_ij^2 and b_ij^2 over all pairs.
struct vemra_pair_means {
  double xy;
  double xx;
  double yy;
};

struct vemra_moments {
  /// Square roots of the V-statistics.
  double dcov;
  double dvar_x;
  double dvar_y;
  /// Mean distances.
  double mean_x;
  double mean_y;

  /// The mean of n * dCov^2 under independence, and the size of the terms that cancel in dCov^2.
  double null_mean() const { return mean_x * mean_y; }

  /// dCor is 0 when a sample has no spread to speak of.
  vemra_stats stats() const;
};

vemra_moments vemra_form_moments(const vemra_pair_means& pairs, const vemra_row_sums& rows,
                                 int64_t n);

/// Writes the statistics and then, if there is a slot for it, the p-value of the gamma test.
vemra_status vemra_deliver(const vemra_moments& moments, int64_t n, vemra_stats* stats,
                           vemra_pvalue* pvalue);
