// Against the C library in long double. Each tolerance is the function's error budget.

#include "dcor/special/functions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>

#ifdef _WIN32
#include <windows.h>
#endif

#include "support/samples.h"
#include "support/values.h"

namespace {

using real = long double;
// The gap between 1 and the next larger double.
constexpr double ULP = 0x1p-52;

// The quotient is formed in long double and narrowed only at the end. exact must not be zero.
double relative_error(double value, real exact) {
  return static_cast<double>(std::abs((value - exact) / exact));
}

TEST(Exp, IsAsGoodAsItsArgument) {
  for (double x = -708.3; x < 709.7; x += 0.173) {
    // An argument that is off by a rounding error shifts the result by about |x| times as much, so
    // the budget grows from 2 units at 0 to about 700 at the ends of the range.
    ASSERT_LE(relative_error(sf_exp(x), std::exp(real{x})), (2 + std::abs(x)) * ULP) << x;
  }
  EXPECT_EQ(sf_exp(1e-21), 1);
  // The true value is just below the smallest normal double, and the function returns 0 there
  // instead of a subnormal number.
  EXPECT_EQ(sf_exp(-708.4), 0);
  EXPECT_TRUE(std::isnan(sf_exp(NOT_A_NUMBER)));
}

TEST(Exp, SignalsAnOverflowAndGoesOn) {
#ifdef _WIN32
  // Static, because a lambda that is passed as a plain function pointer cannot capture a local
  // variable.
  static EXCEPTION_RECORD raised;
  void* handler = AddVectoredExceptionHandler(1, [](EXCEPTION_POINTERS* exception) -> LONG {
    raised = *exception->ExceptionRecord;
    // Execution resumes where the exception was raised, so sf_exp still gets to return infinity.
    // The exception must therefore be continuable, which the flags below confirm.
    return EXCEPTION_CONTINUE_EXECUTION;
  });
  EXPECT_EQ(sf_exp(710), INF);
  RemoveVectoredExceptionHandler(handler);
  EXPECT_EQ(raised.ExceptionCode, 0xC0000091);
  EXPECT_EQ(raised.ExceptionFlags & EXCEPTION_NONCONTINUABLE, 0);
  EXPECT_EQ(raised.NumberParameters, 0);
#else
  // Clears the flag first, so that an overflow from earlier code cannot pass for this one.
  std::feclearexcept(FE_OVERFLOW);
  EXPECT_EQ(sf_exp(710), INF);
  EXPECT_TRUE(std::fetestexcept(FE_OVERFLOW));
#endif
}

TEST(Gamma, HoldsOnBothSidesAndFailsAtPolesAndOverflow) {
  double value = 0;
  // Starting at a sixteenth and moving by eighths, x never meets an integer and so avoids every
  // pole. These steps are exact in binary, so no error builds up along the way.
  for (double x = -30 + 1.0 / 16; x < 171.6; x += 1.0 / 8) {
    ASSERT_EQ(sf_gamma(x, &value), 0) << x;
    ASSERT_LE(relative_error(value, std::tgamma(real{x})), x > 0 && x < 20 ? 8 * ULP : 3e-13) << x;
  }
  for (const double x : {1.0, 2.0}) EXPECT_TRUE(sf_gamma(x, &value) == 0 && value == 1);
  for (const double x : {0.0, -3.0, 172.0, -171.5, INF, -INF, NOT_A_NUMBER}) {
    EXPECT_EQ(sf_gamma(x, &value), 1) << x;
    // The bits are compared because this pattern is a NaN, which never equals itself.
    EXPECT_EQ(std::bit_cast<uint64_t>(value), 0xFFFFD10000000000) << x;
  }
}

TEST(LogGamma, HoldsFromTinyToHugeArguments) {
  const auto check = [](double x) {
    const auto exact = static_cast<double>(std::lgamma(real{x}));
    // Near 1 and 2 the logarithm passes through zero, where a relative bound would be impossible
    // to meet. The tolerance is thus absolute up to a value of 1 and relative beyond.
    EXPECT_NEAR(sf_lgamma(x), exact, 4 * ULP * std::max(1.0, std::abs(exact))) << x;
  };
  for (double x = 1.0 / 32; x < 40; x += 1.0 / 32) check(x);
  for (const double x : {1e-300, 1e-9, 1e5, 1e200}) check(x);
  EXPECT_EQ(sf_lgamma(0), -99);
  EXPECT_EQ(sf_lgamma(-1), -99);
}

TEST(NormalCdf, KeepsItsDigitsFarIntoTheLowerTail) {
  for (double x = -37; x < 9; x += 0.0317) {
    // In the tail the result behaves like exp(-x * x / 2), so a rounding error in x is magnified
    // by about x * x. At -37 the budget is 4 + 2 * 1369 = 2742 units.
    ASSERT_LE(relative_error(sf_normcdf(x), std::erfc(-x / std::sqrt(real{2})) / 2),
              (4 + 2 * x * x) * ULP)
        << x;
  }
  EXPECT_EQ(sf_normcdf(0), 0.5);
  EXPECT_EQ(sf_normcdf(-40), 0);
  EXPECT_EQ(sf_normcdf(INF), 1);
  EXPECT_TRUE(std::isnan(sf_normcdf(NOT_A_NUMBER)));
}

// Gathers the status and the three outputs of one call, so that a test can compare them all at
// once through all().
struct incgamma {
  incgamma(double x, double shape) { failed = sf_incgamma(x, shape, &p, &q, &density); }
  auto all() const { return std::tuple(failed, p, q, density); }

  int failed = 0;
  double p = 0, q = 0, density = 0;
};

TEST(IncompleteGamma, AgreesWithTheSeriesAndClosedForms) {
  for (const double shape : {0.01, 0.5, 1.0, 2.5, 9.0, 10.0, 77.7, 3000.0}) {
    for (const double ratio : {0.01, 0.5, 0.9, 1.0, 1.02, 1.25, 2.0}) {
      for (const double x : {shape * ratio, shape * ratio + 1.5}) {
        SCOPED_TRACE(testing::Message() << "x " << x << ", shape " << shape);
        const incgamma result(x, shape);
        // The absolute error allowed for q grows with the shape, from 1e-14 up to 3e-11 for a
        // shape of 3000.
        const double budget = 1e-14 * std::max(1.0, shape);
        const auto density = static_cast<double>(
            std::exp((shape - real{1}) * std::log(real{x}) - x - std::lgamma(real{shape})));
        EXPECT_NEAR(result.q, upper_gamma_tail(x, shape), budget);
        EXPECT_NEAR(result.p + result.q, 1, ULP);
        // The bound is relative to the density, and the tiny constant keeps it above zero where
        // the density itself underflows.
        EXPECT_NEAR(result.density, density, 1e-300 + 10 * budget * density);
      }
    }
  }
  // For shape 2 the tail is (1 + x) e^-x, and for shape 1/2 it is erfc of the root of x. These
  // values are so small that an absolute tolerance would accept 0, hence the relative one.
  EXPECT_LE(relative_error(incgamma(200, 2).q, 201 * std::exp(-200.0L)), 1e-12);
  EXPECT_LE(relative_error(incgamma(100, 0.5).q, std::erfc(10.0L)), 1e-11);
}

TEST(IncompleteGamma, TurnsToTheNormalDistributionForHugeShapes) {
  for (const double deviations : {-3.0, -0.2, 0.0, 0.4, 2.0}) {
    const double x = 1e9 + deviations * std::sqrt(1e9);
    EXPECT_NEAR(incgamma(x, 1e9).q, upper_gamma_tail(x, 1e9), 5e-9) << deviations;
  }
  // One standard deviation is about 31623 here, so both points lie thousands of deviations from
  // the mean and the answers are exactly 0 and 1.
  EXPECT_EQ(incgamma(0.9e9, 1e9).all(), std::tuple(0, 0, 1, 0));
  EXPECT_EQ(incgamma(2e9, 1e9).all(), std::tuple(0, 1, 0, 0));
}

TEST(IncompleteGamma, HasFixedAnswersAtItsEdges) {
  EXPECT_EQ(incgamma(3, 0).all(), std::tuple(0, 1, 0, 0));
  EXPECT_EQ(incgamma(0, 1).all(), std::tuple(0, 0, 1, 1));
  EXPECT_EQ(incgamma(0, 0.5).all(), std::tuple(0, 0, 1, 0));
  // A failure sets both tails to -2 and the density to 0. The pair 1e6 and 1e6 gets this answer
  // too, although both numbers are positive.
  for (const auto& [x, shape] : {std::pair{-1.0, 2.0}, {1, -2}, {NOT_A_NUMBER, 2}, {1e6, 1e6}}) {
    EXPECT_EQ(incgamma(x, shape).all(), std::tuple(1, -2, -2, 0)) << x << " " << shape;
  }
}

}  // namespace
