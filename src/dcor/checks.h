// The checks of a request. The dispatcher makes them all, and most paths repeat their share.
#pragma once

#include <cstdint>

#include "dcor/status.h"

/// The first of the statuses that is not VEMRA_OK, if any.
template <class... Rest>
constexpr vemra_status vemra_first_failure(vemra_status first, Rest... rest) {
  // Takes the statuses from the left, so the order of the arguments decides which failure is
  // reported. All are computed before the call, so an earlier check cannot shield a later one from
  // a bad value.
  if constexpr (sizeof...(Rest) > 0) {
    if (first == VEMRA_OK) return vemra_first_failure(rest...);
  }
  return first;
}

constexpr vemra_status vemra_require(bool holds, vemra_status otherwise) {
  return holds ? VEMRA_OK : otherwise;
}

template <class... Pointers>
constexpr vemra_status vemra_check_present(const Pointers&... pointers) {
  return vemra_require((pointers && ...), VEMRA_NO_RESOURCE);
}

// Both `least` and `most` themselves pass.
constexpr vemra_status vemra_check_range(int64_t value, int64_t least, int64_t most,
                                         vemra_status below, vemra_status above) {
  return value < least ? below : vemra_require(value <= most, above);
}

// The upper limit keeps n within 32 bits and n * n, which the exact statistic divides by, within
// `int64_t`.
constexpr vemra_status vemra_check_rows(int64_t n) {
  return vemra_check_range(n, 3, INT32_MAX, VEMRA_TOO_FEW_ROWS, VEMRA_TOO_MANY_ROWS);
}

// Absent columns are reported ahead of excess ones: p = 200,000 with q = 0 gives
// VEMRA_Y_NO_COLUMNS.
constexpr vemra_status vemra_check_columns(int64_t p, int64_t q) {
  constexpr int64_t MOST = 100'000;
  return vemra_first_failure(vemra_require(p >= 1, VEMRA_X_NO_COLUMNS),
                             vemra_require(q >= 1, VEMRA_Y_NO_COLUMNS),
                             vemra_require(p <= MOST, VEMRA_X_TOO_MANY_COLUMNS),
                             vemra_require(q <= MOST, VEMRA_Y_TOO_MANY_COLUMNS));
}

constexpr vemra_status vemra_check_permutations(int64_t count) {
  return vemra_check_range(count, 0, 1'000'000, VEMRA_NEGATIVE_PERMUTATIONS,
                           VEMRA_TOO_MANY_PERMUTATIONS);
}

constexpr vemra_status vemra_check_projections(int64_t count) {
  return vemra_check_range(count, 0, 100'000, VEMRA_NEGATIVE_PROJECTIONS,
                           VEMRA_TOO_MANY_PROJECTIONS);
}

// Zero passes. The limit also lets `run_exact` narrow the count to 32 bits without loss.
constexpr vemra_status vemra_check_threads(int64_t count) {
  return vemra_check_range(count, 0, 64, VEMRA_NEGATIVE_THREADS, VEMRA_TOO_MANY_THREADS);
}
