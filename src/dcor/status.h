#pragma once

#include <cstdint>

/// Result of a computation. Failures are grouped by hundreds.
enum vemra_status : int32_t {
  VEMRA_OK = 0,
  /// Random projections on 343 columns or more: their scaling constant overflows.
  VEMRA_PROJECTION_CONSTANT = 1,

  /// A null argument, or a block that the pool refused.
  VEMRA_NO_RESOURCE = -101,
  VEMRA_NO_EVENT = -102,
  VEMRA_NO_THREAD = -103,
  VEMRA_WAIT_FAILED = -104,

  VEMRA_ROWS_DIFFER = -201,
  VEMRA_TOO_FEW_ROWS = -202,
  VEMRA_TOO_MANY_ROWS = -203,
  VEMRA_X_NO_COLUMNS = -206,
  VEMRA_Y_NO_COLUMNS = -207,
  VEMRA_NEGATIVE_PERMUTATIONS = -212,
  VEMRA_TOO_MANY_PERMUTATIONS = -213,
  VEMRA_X_TOO_MANY_COLUMNS = -214,
  VEMRA_Y_TOO_MANY_COLUMNS = -215,
  VEMRA_NEGATIVE_PROJECTIONS = -216,
  VEMRA_TOO_MANY_PROJECTIONS = -217,
  VEMRA_NEGATIVE_THREADS = -218,
  VEMRA_TOO_MANY_THREADS = -219,

  VEMRA_UNKNOWN_TEST = -301,
  VEMRA_UNKNOWN_METHOD = -302,

  VEMRA_MISSING_VALUE = -401,

  /// The statistics are written, but the p-value slot holds no p-value.
  VEMRA_GAMMA_FAILED = -501,
  VEMRA_STREAM_FAILED = -502,
};
