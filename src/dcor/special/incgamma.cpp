// The incomplete gamma function. The tail on the near side of x is computed directly, as the
// density times an expansion, and the other by subtraction; so a small tail keeps its digits.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "dcor/special/functions.h"
#include "dcor/special/numerics.h"

namespace {

constexpr double TOLERANCE = 5.551115123125785e-16;
constexpr int MAX_SERIES_TERMS = 2000;
constexpr int LAST_FRACTION_STEP = 1000;
/// From this shape up the series is hopeless, and the distribution close to normal.
constexpr double HUGE_SHAPE = 1e9;

struct gamma_values {
  double p;
  double q;
  double density;
};

/// From one tail, which is clamped to [0, 1]; a NaN passes through.
gamma_values from_tail(bool lower, double tail, double density) {
  tail = std::clamp(tail, 0.0, 1.0);
  return lower ? gamma_values{tail, 1 - tail, density} : gamma_values{1 - tail, tail, density};
}

double log_density(double x, double a) {
  if (a < 10 || std::abs(x / a - 1) > 0.3) return (a - 1) * std::log(x) - x - sf_lgamma(a);
  // Near the mode the terms above are large and nearly cancel; Stirling's formula takes out most
  // of that beforehand.
  return a - SF_LN_SQRT_2PI - x + (a - 1) * std::log(x / a) - 0.5 * std::log(a) - sf_stirlerr(a);
}

/// P(a, x) over the density.
std::optional<double> lower_series(double x, double a) {
  double term = 1 / a;
  double sum = term;
  for (int k = 1; k <= MAX_SERIES_TERMS; ++k) {
    term *= x / (k + a);
    sum += term;
    if (term / sum <= TOLERANCE) return sum * x;
  }
  return std::nullopt;
}

/// The last two convergents, a0/b0 and a1/b1, of a continued fraction whose denominators are all 1.
struct convergents {
  double a0, a1, b0, b1;

  /// Takes the fraction to its limit, with the partial numerators from step `first` on.
  template <class Numerator>
  std::optional<double> limit(int first, Numerator numerator) {
    double value = a1 / b1;
    for (int i = first; i <= LAST_FRACTION_STEP; ++i) {
      const double w = numerator(i);
      *this = {a1, a1 + w * a0, b1, b1 + w * b0};
      const double next = a1 / b1;
      if (TOLERANCE * next > std::abs(next - value)) return next;
      value = next;
      if (a0 > 1.3407807929943e154 || a0 < 1.491668147e-154) rescale();
    }
    return std::nullopt;
  }

  /// By a power of two, which changes no quotient.
  void rescale() {
    int exponent = 0;
    a0 = std::frexp(a0, &exponent);
    const double scale = std::ldexp(1.0, -exponent);
    a1 *= scale;
    b0 *= scale;
    b1 *= scale;
  }
};

/// P(a, x) over the density.
std::optional<double> lower_fraction(double x, double a) {
  double m = a + 1;
  double v = 0;
  return convergents{x / a, x / a, 1, 1 - x / (a + 1)}.limit(2, [&](int i) {
    m += 1;
    if (i % 2 != 0) return -x / (m - 1) * ((a + v) / m);
    v += 1;
    return x / (m - 1) * (v / m);
  });
}

/// Q(a, x) over the density, by Legendre's fraction.
std::optional<double> upper_fraction(double x, double a) {
  const double r = 1 / x;
  const double scaled_shape = a * r;
  double t = 0;
  return convergents{0, 1, 1, 1}.limit(0, [&](int i) {
    if (i % 2 != 0) return t;
    t += r;
    return t - scaled_shape;
  });
}

/// The cube root is nearly normal (Wilson and Hilferty 1931); a correction takes the next order.
gamma_values normal_approximation(double x, double a, double density) {
  constexpr double INV_SQRT_2PI = 0.3989422804014327;
  const double root = std::sqrt(9 * a);
  const double t = (std::cbrt(x / a) - 1 + 1 / (9 * a)) * root;
  const double u = t * t;
  const double phi = sf_exp(-0.5 * u) * INV_SQRT_2PI;
  const double correction =
      phi * ((1.0 / 3 * u - 1) * 0.25 * t - (7 - u * (4 + u)) / (15 * root)) / (9 * a);

  const double outer = sf_normcdf(-std::abs(t));
  const double p = t > 0 ? 1 - (outer - correction) : outer + correction;
  const double q = t > 0 ? outer - correction : 1 - p;
  return from_tail(q > p, q > p ? p : q, density);
}

/// An exponential that saturates where `sf_exp` would signal.
double saturating_exp(double logarithm) {
  if (logarithm < -SF_LN_LARGEST) return 0;
  return logarithm > SF_LN_LARGEST ? std::numeric_limits<double>::max() : sf_exp(logarithm);
}

std::optional<gamma_values> evaluate(double x, double shape) {
  if (shape < 0 || x < 0) return std::nullopt;
  if (shape == 0) return gamma_values{1, 0, 0};
  if (x == 0) return gamma_values{0, 1, shape == 1 ? 1.0 : 0.0};

  // The expansions want a shape of 1 or more; one step of the recurrence leads back.
  const bool shifted = shape < 1;
  const double a = shifted ? shape + 1 : shape;
  const double ln_density = log_density(x, a);
  if (a >= HUGE_SHAPE && std::abs(x - a) <= 0.7 * std::sqrt(a) + 0.02 * a) {
    return normal_approximation(x, a, sf_exp(ln_density));
  }

  const bool lower = x <= a || x <= 1;
  const auto expansion = !lower ? upper_fraction : a >= HUGE_SHAPE ? lower_fraction : lower_series;
  const std::optional<double> ratio = expansion(x, a);
  if (!ratio) return std::nullopt;

  double tail = *ratio > 0 ? sf_exp(std::log(*ratio) + ln_density) : 0;
  double density = saturating_exp(ln_density);
  if (shifted) {
    tail += lower ? density : -density;
    density *= (a - 1) / x;
  }
  return from_tail(lower, tail, density);
}

}  // namespace

int sf_incgamma(double x, double shape, double* p, double* q, double* density) {
  const std::optional<gamma_values> values = evaluate(x, shape);
  const gamma_values result = values.value_or(gamma_values{-2, -2, 0});
  *p = result.p;
  *q = result.q;
  *density = result.density;
  return values ? 0 : 1;
}
