#pragma once

#include "dcor/records.h"

/// One request from start to end: checks it, runs the path that it asks for, and gives back all
/// that it took from `pool`. The matrices are never written.
vemra_status vemra_compute(host_pool* pool, const vemra_matrix& x, const vemra_matrix& y,
                           const vemra_options& options, vemra_stats* stats, vemra_pvalue* pvalue);
