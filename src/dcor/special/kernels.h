// Sums and dot products in the order of additions that the statistics are defined by. A count
// below 1 gives 0.0 and reads nothing.
#pragma once

#include <cstdint>

#include "dcor/special/ordered_sum.h"

/// The last bits depend on the processor form and on the alignment of `x`.
double vec_sum(const double* x, int32_t n);

/// x[0] + x[stride] + ..., `n` summands. The last bits depend on the processor form.
double vec_sum_strided(const double* x, int32_t stride, int32_t n);

/// The products are added in pairs, and the pairs one by one; the same on every processor.
double vec_dot(const double* x, const double* y, uint64_t count);

template <class Form>
double vec_sum(Form /*form*/, const double* x, int32_t n) {
  constexpr vec_order ORDER = Form::width == 2 ? vec_order{16, 8, true} : vec_order{16, 2};
  return vec_ordered_sum<Form, ORDER>(0.0, vec_head<Form>(x), n,
                                      [x](auto form, int64_t k) { return form.load(x + k); });
}

template <class Form>
double vec_sum_strided(Form /*form*/, const double* x, int32_t stride, int32_t n) {
  constexpr vec_order ORDER{16, Form::width == 2 ? 8 : 2};
  return vec_ordered_sum<Form, ORDER>(
      0.0, stride == 0 ? VEC_ALL_HEAD : 0, n,
      [=](auto form, int64_t k) { return form.gather(x + k * stride, stride); });
}
