// The processor forms of the vector kernels.
//
// A kernel is written once, as a template over a form. The compiler can build either form from
// plain SSE2, which is how the tests reach both on any machine; `vec_run_native` builds the 256-bit
// one with AVX, and uses it where AVX is to be had.
#pragma once

#include <immintrin.h>

#include <array>
#include <cmath>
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
    const auto build = [&]<int... Lane>(std::integer_sequence<int, Lane...>) {
      return lanes{value(Lane)...};
    };
    return build(std::make_integer_sequence<int, width>{});
  }

  /// Doubles that lie `stride` apart.
  static lanes gather(const double* first, int64_t stride) {
    return each([&](int lane) { return vec_form<double>::load(first + lane * stride); });
  }
};

using vec_scalar = vec_form<double>;

struct vec_form128 : vec_form<double __attribute__((vector_size(16)))> {
  static void take_roots(lanes& values) { values = _mm_sqrt_pd(values); }

  /// `gather` from `first` and from `first + 1`, in half the loads.
  static std::array<lanes, 2> gather_two(const double* first, int64_t stride) {
    const lanes a = load(first);
    const lanes b = load(first + stride);
    return {lanes{a[0], b[0]}, lanes{a[1], b[1]}};
  }
};

struct vec_form256 : vec_form<double __attribute__((vector_size(32)))> {
  static void take_roots(lanes& values) {
    values = each([&](int lane) { return std::sqrt(values[lane]); });
  }

  static std::array<lanes, 2> gather_two(const double* first, int64_t stride) {
    const auto join = [=](int low, int high) {
      return __builtin_shufflevector(vec_form128::load(first + low * stride),
                                     vec_form128::load(first + high * stride), 0, 1, 2, 3);
    };
    const lanes a = join(0, 2);
    const lanes b = join(1, 3);
    return {__builtin_shufflevector(a, b, 0, 4, 2, 6), __builtin_shufflevector(a, b, 1, 5, 3, 7)};
  }
};

/// The 256-bit form with the one instruction that the compiler does not find by itself.
struct vec_form256_avx : vec_form256 {
  [[gnu::target("avx")]] static void take_roots(lanes& values) {
    // An unoptimised build calls this from code that aligns `values` to 16 bytes only.
    auto* first = reinterpret_cast<double*>(&values);
    _mm256_storeu_pd(first, _mm256_sqrt_pd(_mm256_loadu_pd(first)));
  }
};

/// Whether the processor and the operating system support AVX. Found out on the first call.
bool vec_has_avx();

// Flattening is what carries the target into the kernel. No shared inline function is ever compiled
// for AVX, so the linker has none to pick for a caller on an older processor.
template <class Kernel>
[[gnu::target("avx"), gnu::flatten]] auto vec_run_avx(Kernel kernel) {
  return kernel(vec_form256_avx{});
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
