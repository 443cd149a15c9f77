#pragma once

#include <cstdint>

#include "dcor/work_arrays.h"

/// A column measured from a new origin, without changing or copying it.
struct vemra_shifted_column {
  const double* values;
  double origin;

  double operator[](int64_t i) const { return values[i] - origin; }
};

/// For each element j, counts the elements i < j with y[i] < y[j] into `count_below`, and adds up
/// their x, y and x * y into `sum_x`, `sum_y` and `sum_xy`. O(n log n).
///
/// Returns the elements by descending y, equal ones in ascending order; the list lies in `order`
/// or `order2`. The other work arrays serve as scratch.
const int64_t* vemra_sum_dominated(vemra_shifted_column x, vemra_shifted_column y, int64_t n,
                                   const vemra_work_arrays& work);
