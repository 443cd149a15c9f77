// The exact statistic of two matrices, in O(n^2 (p + q)) time and without a distance matrix.
#pragma once

#include <cstdint>

#include "dcor/moments.h"
#include "dcor/records.h"
#include "dcor/samples.h"

/// What an evaluation needs besides the data. Only worker threads take memory from the pool.
struct vemra_direct_resources {
  host_pool* pool;
  int32_t nthreads;
  vemra_row_sums rows;
};

/// Writes the statistics and, unless `pvalue` is null, the p-value of the gamma test. A failure of
/// the workers writes neither. The arguments are the caller's to check.
vemra_status vemra_dcov_direct(const vemra_samples& samples,
                               const vemra_direct_resources& resources, vemra_stats* stats,
                               vemra_pvalue* pvalue);

/// The computation of `vemra_dcov_direct`.
vemra_status vemra_direct_moments(const vemra_samples& samples,
                                  const vemra_direct_resources& resources, vemra_moments& moments);
