// The gamma test. Under independence n * dCov^2 is close to a gamma variable with the same mean and
// variance, which each statistic path estimates from its own sums.
#pragma once

#include "dcor/records.h"

struct vemra_gamma_inputs {
  double mean;
  double variance;
  /// The path's estimate of dCov or of its square. Only tested for zero.
  double estimate;
  /// n * dCov^2.
  double statistic;
};

/// Writes the upper tail probability of the statistic, or 1 when mean, variance or estimate is 0.
///
/// After VEMRA_GAMMA_FAILED the slot holds no p-value: 1 minus its earlier content when a guard of
/// `vemra_gamma_cdf` failed, and 3.0 when the distribution function did.
vemra_status vemra_gamma_rule(const vemra_gamma_inputs& inputs, vemra_pvalue* pvalue);

/// The gamma distribution function at `t`. Fails without writing when `t` is negative or the shape
/// or the scale is 1e-11 or less, and with -2.0 written when it does not converge.
vemra_status vemra_gamma_cdf(double t, double shape, double scale, double* p);
