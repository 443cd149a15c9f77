// The statistic of two single columns in O(n log n), without memory of its own (Huo and Szekely
// 2016; in the merge-sort form of Chaudhuri and Hu 2019).
#pragma once

#include <cstdint>

#include "dcor/moments.h"
#include "dcor/records.h"
#include "dcor/work_arrays.h"

/// Whether x is ascending already, with y in step. Nothing checks that it is.
enum vemra_sorted : int32_t { VEMRA_UNSORTED = 0, VEMRA_SORTED = 1 };

/// Writes the statistics and, unless `pvalue` is null, the p-value of the gamma test. Leaves the
/// pairs sorted by x, and the row sums in `work.row_x` and `work.row_y`.
vemra_status vemra_dcov_univariate(double* x, double* y, int64_t n, vemra_sorted sorted,
                                   const vemra_work_arrays& work, vemra_stats* stats,
                                   vemra_pvalue* pvalue);

/// The computation of `vemra_dcov_univariate`, for callers that have checked the arguments.
vemra_moments vemra_univariate_moments(double* x, double* y, int64_t n, vemra_sorted sorted,
                                       const vemra_work_arrays& work);
