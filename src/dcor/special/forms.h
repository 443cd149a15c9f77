// The processor forms of the vector kernels.
//
// A kernel is written once, as a template over a form. The compiler can build either form from
// plain SSE2, which is how the tests reach both on any machine; `vec_run_native` builds the 256-bit
// one with AVX, and uses it where AVX is to be had.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

/// `Lanes` is a double, or a vector of them with the arithmetic operators.
template <class Lanes>
struct vec_form {
  using lanes = Lanes;
  static constexpr int width = sizeof(Lanes) / sizeof(double);

  /// Consecutive doubles from any address: the host's arrays need not be aligned.
  static lanes load(const double* first) {
    lanes loaded;
    std::memcpy(&loaded, static_cast<const void*>(first), sizeof loaded);
    return loaded;
  }

  static void store(double* first, lanes values) { std::memcpy(first, &values, sizeof values); }

  /// value(0), value(1) and so on.
  template <class Value>
  static lanes each(Value value) {
    return [&]<int... Lane>(std::integer_sequence<int, Lane...>) { return lanes{value(Lane)...}; }
    (std::make_integer_sequence<int, width>{});
  }

  /// Doubles that lie `stride` apart.
  static lanes gather(const double* first, int64_t stride) {
    return each([&](int lane) { return vec_form<double>::load(first + lane * stride); });
  }
};

using vec_scalar = vec_form<double>;
using vec_form128 = vec_form<double __attribute__((vector_size(16)))>;
using vec_form256 = vec_form<double __attribute__((vector_size(32)))>;

/// Whether the processor and the operating system support AVX. Found out on the first call.
bool vec_has_avx();

// Flattening is what carries the target into the kernel. No shared inline function is ever compiled
// for AVX, so the linker has none to pick for a caller on an older processor.
template <class Kernel>
[[gnu::target("avx"), gnu::flatten]] auto vec_run_avx(Kernel kernel) {
  return kernel(vec_form256{});
}

template <class Kernel>
[[gnu::flatten]] auto vec_run_sse2(Kernel kernel) {
  return kernel(vec_form128{});
}

/// Calls `kernel(form)` with the form of this processor.
template <class Kernel>
auto vec_run_native(Kernel kernel) {
  return vec_has_avx() ? vec_run_avx(kernel) : vec_run_sse2(kernel);
}
