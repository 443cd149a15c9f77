/*
 * Lets vec_run_native pick the vector form for the two sums, while the dot product keeps to pairs
 * on any processor.
 */
#include "dcor/special/kernels.h"

double vec_sum(const double* x, int32_t n) {
  return vec_run_native([=](auto form) { return vec_sum(form, x, n); });
}

double vec_sum_strided(const double* x, int32_t stride, int32_t n) {
  return vec_run_native([=](auto form) { return vec_sum_strided(form, x, stride, n); });
}

double vec_dot(const double* x, const double* y, uint64_t count) {
  double sum = 0.0;
  uint64_t k = 0;
  // The test subtracts because k + 2 could wrap for a count near the top of uint64_t.
  for (; count - k >= 2; k += 2) {
    const auto products = vec_form128::load(x + k) * vec_form128::load(y + k);
    sum += products[0] + products[1];
  }
  if (k < count) sum += vec_scalar::load(x + k) * vec_scalar::load(y + k);
  return sum;
}
