// The exponential of Cody and Waite, "Software Manual for the Elementary Functions" (1980).

#include <cmath>
#include <limits>
#include <numbers>

#ifdef _WIN32
#include <windows.h>
#else
#include <cfenv>
#endif

#include "dcor/special/functions.h"
#include "dcor/special/numerics.h"

namespace {

constexpr double P[] = {0.25, 0.006943600015117929, 1.6520330026827912e-05};
constexpr double Q[] = {0.5, 0.05555386669690012, 0.0004958628849054413};

void signal_overflow() {
#ifdef _WIN32
  RaiseException(STATUS_FLOAT_OVERFLOW, 0, 0, nullptr);
#else
  std::feraiseexcept(FE_OVERFLOW);
#endif
}

}  // namespace

double sf_exp(double x) {
  if (std::isnan(x)) return x;
  if (x > 709.78271289339) {
    signal_overflow();
    return std::numeric_limits<double>::infinity();
  }
  if (x < SF_LN_SMALLEST) return 0.0;
  if (std::abs(x) < 2.710505e-20) return 1.0;

  // e^x = 2^n e^g with |g| at most half of ln 2. The book splits ln 2 in two; taking it whole costs
  // about |x| ulps, as much as the rounding of x itself.
  const auto n = static_cast<int>(std::copysign(std::abs(x) * std::numbers::log2e + 0.5, x));
  const double g = x + n * -std::numbers::ln2;
  const double odd = g * sf_polynomial(P, g * g);
  const double even = sf_polynomial(Q, g * g);
  return std::ldexp(0.5 + odd / (even - odd), n + 1);
}
