/*
 * Turns an estimated mean and variance into a p-value by fitting a gamma distribution to them and
 * subtracting its distribution function at the statistic from 1.
 */
#include "dcor/gamma_rule.h"

#include "dcor/special/functions.h"

vemra_status vemra_gamma_rule(const vemra_gamma_inputs& inputs, vemra_pvalue* pvalue) {
  if (inputs.mean == 0 || inputs.variance == 0 || inputs.estimate == 0) {
    *pvalue = 1.0;
    return VEMRA_OK;
  }
  // Shape times scale gives the mean, and times scale again the variance: mean 2 and variance 4
  // make scale 2 and shape 1.
  const double scale = inputs.variance / inputs.mean;
  const vemra_status status = vemra_gamma_cdf(inputs.statistic, inputs.mean / scale, scale, pvalue);
  *pvalue = 1.0 - *pvalue;
  return status;
}

vemra_status vemra_gamma_cdf(double t, double shape, double scale, double* p) {
  constexpr double TOO_SMALL = 1e-11;
  if (shape <= TOO_SMALL || scale <= TOO_SMALL || t < 0) return VEMRA_GAMMA_FAILED;

  double complement = 0;
  double density = 0;
  const int failed = sf_incgamma(t / scale, shape, p, &complement, &density);
  return failed ? VEMRA_GAMMA_FAILED : VEMRA_OK;
}
