#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "dcor/records.h"
#include "dcor/work_arrays.h"

struct matrix {
  int32_t rows;
  int32_t cols;
  std::vector<double> values;

  double operator()(int64_t i, int64_t k) const { return values[i * cols + k]; }
  vemra_matrix view() const { return {rows, cols, values.data()}; }
  matrix mapped(const std::function<double(double)>& f) const;
};

matrix matrix_of(int32_t rows, int32_t cols, const std::function<double(int i, int k)>& value);

/// Independent standard normal values.
matrix normal_matrix(int32_t rows, int32_t cols, uint64_t seed);

/// Normal noise plus `strength` times the squares of X's values.
matrix dependent_matrix(const matrix& x, int32_t cols, double strength, uint64_t seed);

/// The statistics by their definition: doubly centred distance matrices, in long double.
struct definition {
  definition(const matrix& x, const matrix& y);

  double dcov;
  double dcor;
  double dvar_x;
  double dvar_y;
  double mean_x;
  double mean_y;
};

/// Q(shape, x) in long double, from the series of P.
double upper_gamma_tail(double x, double shape);

/// Work arrays for n rows, filled with rubbish.
struct work_storage {
  explicit work_storage(int64_t n);

  std::vector<double> values;
  std::vector<int64_t> indices;
  vemra_work_arrays arrays;
};
