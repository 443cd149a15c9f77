// Special functions behind the gamma test and the projection constants. All are pure. They are our
// own, and not the C library's, so that a p-value depends as little as possible on the platform.
#pragma once

/// e^x, with no subnormal results. Past the range of a double it signals a floating-point overflow
/// (on Windows a continuable structured exception) and then gives infinity.
double sf_exp(double x);

/// Gamma(x). Returns 0, or 1 with the host's missing value in `out`: at a pole, for NaN, and from
/// about 171.63 up.
int sf_gamma(double x, double* out);

/// ln Gamma(x) for positive x; -99.0 at and below the smallest normal doubles.
double sf_lgamma(double x);

/// What Stirling's formula for ln Gamma(x) leaves out, by its asymptotic series; for x from 10 up.
double sf_stirlerr(double x);

/// The standard normal distribution function.
double sf_normcdf(double x);

/// The regularised incomplete gamma functions P(shape, x) and Q = 1 - P, and the density of the
/// gamma distribution at x. Returns 0, or 1 with p = q = -2.0 and density = 0.0: for a negative
/// argument, and when an expansion does not converge within its limit.
int sf_incgamma(double x, double shape, double* p, double* q, double* density);
