// Gamma and its logarithm. A small argument is brought into [1, 2] by the recurrence, where a
// rational function about the nearer end takes over; a large one goes to Stirling's series.

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

#include "dcor/special/functions.h"
#include "dcor/special/numerics.h"

namespace {

/// t P(t) / Q(t).
template <size_t NP, size_t NQ>
struct rational {
  double p[NP];
  double q[NQ];

  double operator()(double t) const { return t * (sf_polynomial(p, t) / sf_polynomial(q, t)); }
};

// Gamma(1 + t) - 1 and Gamma(2 + t) - 1.
constexpr rational<6, 8> GAMMA_NEAR_1{
    {-0.5772156649015329, 0.25472591714733017, 0.3098460568601646, 0.017528892500123194,
     -0.007510271533842285, 0.002625070040437531},
    {1, 1.2721936060171066, 0.07093636364673782, -0.20811952170101305, 0.007359937308245615,
     0.012161691626495507, -0.0019925700585908582, 6.856025300447944e-05}};
constexpr rational<6, 8> GAMMA_NEAR_2{
    {0.42278433509846713, 0.6538471125765124, 0.24766843010599837, 0.019387015799639237,
     0.004928316425130836, 0.0021469534024007183},
    {1, 0.5724118943378274, -0.16474307835695642, -0.0797327318216399, 0.021218073289239688,
     0.002705006167117301, -0.001184778421571799, 8.768061728710059e-05}};

// ln Gamma(1 + t) and ln Gamma(2 + t).
constexpr rational<7, 7> LGAMMA_NEAR_1{
    {-0.5772156649015329, -0.8017986934675778, 0.2079812846119617, 0.7494577256954738,
     0.36252537533106266, 0.05692342633165193, 0.002126546376940967},
    {1, 2.8139668163177345, 2.9550965510668346, 1.4276752135116328, 0.31469269123782706,
     0.026724016735058816, 0.0005124543681927987}};
constexpr rational<7, 7> LGAMMA_NEAR_2{
    {0.42278433509846713, 0.9712118746069075, 0.8058203645027399, 0.3098673634213962,
     0.05678875296955259, 0.004410493669232917, 9.627912858833401e-05},
    {1, 1.5344580849517535, 0.8949255863507323, 0.24611091348667924, 0.03194668377437606,
     0.0016767266689027731, 2.1326962979603636e-05}};

// Stirling's series in 1/x^2. From 20 up, four terms reach the last bit.
constexpr double STIRLING[] = {1.0 / 12,    -1.0 / 360, 1.0 / 1260,
                               -1.0 / 1680, 1.0 / 1188, -691.0 / 360360};
constexpr double STIRLING_FROM_20[] = {STIRLING[0], STIRLING[1], STIRLING[2], STIRLING[3]};

constexpr double LN_GAMMA_OF_1_5 = -0.12078223763524522;
constexpr double HALF_ULP_OF_1 = 1.110223024625157e-16;
constexpr auto MISSING_RESULT = std::bit_cast<double>(uint64_t{0xFFFFD10000000000});

/// Gamma(x) = factor * Gamma(argument), with the argument in [1, 2].
struct reduction {
  double factor;
  double argument;
};

reduction reduce(double x) {
  double factor = 1;
  while (x < 1) {
    factor /= x;
    x += 1;
  }
  while (x > 2) {
    x -= 1;
    factor *= x;
  }
  return {factor, x};
}

double stirling_formula(double x) { return (SF_LN_SQRT_2PI - x) + (x - 0.5) * std::log(x); }

template <size_t N>
double stirling_series(const double (&coefficients)[N], double x) {
  const double d = 1 / x;
  return d * sf_polynomial(coefficients, d * d);
}

/// Gamma(x) for x from 0.5 up; nothing when it overflows or x is NaN.
std::optional<double> gamma_right(double x) {
  if (x < 20) {
    const auto [factor, a] = reduce(x);
    return factor * (1 + (a < 1.5 ? GAMMA_NEAR_1(a - 1) : GAMMA_NEAR_2(a - 2)));
  }
  const double logarithm = stirling_formula(x) + stirling_series(STIRLING_FROM_20, x);
  if (logarithm < SF_LN_LARGEST) return sf_exp(logarithm);
  return std::nullopt;
}

/// Gamma(x) below 0.5, by Euler's reflection formula.
std::optional<double> gamma_left(double x) {
  const std::optional<double> mirrored = gamma_right(1 - x);
  if (!mirrored) return std::nullopt;
  const double sine = std::sin(std::numbers::pi * x);
  if (std::abs(sine) > 1e-12) return std::numbers::pi / (*mirrored * sine);
  return std::nullopt;
}

}  // namespace

int sf_gamma(double x, double* out) {
  const std::optional<double> value = x < 0.5 ? gamma_left(x) : gamma_right(x);
  *out = value.value_or(MISSING_RESULT);
  return value ? 0 : 1;
}

double sf_lgamma(double x) {
  if (x <= 2.225073858507202e-308) return -99.0;
  if (std::abs(x - 1) < HALF_ULP_OF_1 || std::abs(x - 2) < HALF_ULP_OF_1) return 0.0;
  if (!(x < 15)) return stirling_formula(x) + sf_stirlerr(x);

  const auto [factor, b] = reduce(x);
  // 1.5 is as far as it gets from both expansions, and half-integers are common.
  if (std::abs(x - 0.5 - std::floor(x)) < HALF_ULP_OF_1) return std::log(factor) + LN_GAMMA_OF_1_5;
  return std::log(factor) + (b < 1.5 ? LGAMMA_NEAR_1(b - 1) : LGAMMA_NEAR_2(b - 2));
}

double sf_stirlerr(double x) { return stirling_series(STIRLING, x); }
