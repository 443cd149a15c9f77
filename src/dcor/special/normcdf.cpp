// The normal distribution function from Cody's rational Chebyshev approximations of erf and erfc
// (Math. Comp. 23, 1969). The coefficient sets keep the letters of his routine CALERF.

#include <cmath>
#include <numbers>

#include "dcor/special/functions.h"
#include "dcor/special/numerics.h"

namespace {

// The constant coefficient leads, as sf_polynomial expects, so the 1 that closes a denominator
// belongs to its highest power.
constexpr double A[] = {3.20937758913846947e+03, 3.77485237685302021e+02, 1.13864154151050156e+02,
                        3.16112374387056560e+00, 1.85777706184603153e-01};
constexpr double B[] = {2.84423683343917062e+03, 1.28261652607737228e+03, 2.44024637934444173e+02,
                        2.36012909523441209e+01, 1};

constexpr double C[] = {1.23033935479799725e+03, 2.05107837782607147e+03, 1.71204761263407058e+03,
                        8.81952221241769090e+02, 2.98635138197400131e+02, 6.61191906371416295e+01,
                        8.88314979438837594e+00, 5.64188496988670089e-01, 2.15311535474403846e-08};
constexpr double D[] = {1.23033935480374942e+03, 3.43936767414372164e+03, 4.36261909014324716e+03,
                        3.29079923573345963e+03, 1.62138957456669019e+03, 5.37181101862009858e+02,
                        1.17693950891312499e+02, 1.57449261107098347e+01, 1};

constexpr double P[] = {6.58749161529837803e-04, 1.60837851487422766e-02, 1.25781726111229246e-01,
                        3.60344899949804439e-01, 3.05326634961232344e-01, 1.63153871373020978e-02};
constexpr double Q[] = {2.33520497626869185e-03, 6.05183413124413191e-02, 5.27905102951428412e-01,
                        1.87295284992346047e+00, 2.56852019228982242e+00, 1};

constexpr double ERF_RANGE = 0.46875;

// The ratio depends only on the square of z, so the factor z alone gives the result its sign, and
// 0 at z = 0.
double erf_near_zero(double z) {
  // Squaring a tiny argument could only underflow.
  const double w = std::abs(z) > 4.2e-16 ? z * z : 0;
  return z * sf_polynomial(A, w) / sf_polynomial(B, w);
}

/// erfc(y) above ERF_RANGE, where 1 - erf(y) would cancel.
double erfc_tail(double y) {
  if (y <= 4) return sf_exp(-y * y) * sf_polynomial(C, y) / sf_polynomial(D, y);
  // From y of about 26.6 on, -y * y lies below the range of sf_exp, and the tail counts as 0.
  if (y > 1003.7843389117924 || -y * y < SF_LN_SMALLEST) return 0;

  const double r = 1 / (y * y);
  // For large y, erfc(y) approaches exp(-y * y) / (y * sqrt(pi)); this correction to it fades with
  // r.
  const double correction = sf_polynomial(P, r) * r / sf_polynomial(Q, r);
  return sf_exp(-y * y) / y * (std::numbers::inv_sqrtpi - correction);
}

}  // namespace

double sf_normcdf(double x) {
  const double z = std::numbers::sqrt2 / 2 * x;
  // In terms of x, this branch reaches from about -0.663 to 0.663. A NaN fails the test and leaves
  // as NaN by the tail.
  if (std::abs(z) <= ERF_RANGE) return (1 + erf_near_zero(z)) / 2;

  const double tail = erfc_tail(std::abs(z));
  // Above 0 the symmetry erfc(-z) = 2 - erfc(z) applies. Below 0 the tail is halved directly: x =
  // -10 gives about 7.6e-24, which a subtraction from 1 would have rounded to 0.
  return (x > 0 ? 1 + (1 - tail) : tail) / 2;
}
