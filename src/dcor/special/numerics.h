// What the special functions share.
#pragma once

#include <cstddef>

inline constexpr double SF_LN_SQRT_2PI = 0.9189385332046728;
inline constexpr double SF_LN_LARGEST = 709.782712893384;
/// Below this `sf_exp` gives 0.
inline constexpr double SF_LN_SMALLEST = -708.3964185;

/// A polynomial by Horner's rule; the constant coefficient comes first.
template <size_t N>
constexpr double sf_polynomial(const double (&coefficients)[N], double x) {
  double sum = coefficients[N - 1];
  for (size_t i = N - 1; i-- > 0;) sum = sum * x + coefficients[i];
  return sum;
}
