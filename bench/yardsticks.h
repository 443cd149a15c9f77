// What one would write without trying hard, built at -O2.
#pragma once

#include <vector>

#include "dcor/records.h"

/// The pass over the pairs of the exact statistic, one pair at a time.
double plain_pair_pass(const vemra_matrix& x, const vemra_matrix& y);

void plain_sort(std::vector<double>& values);

/// A deviate from the std::mt19937 that `engine` points to.
double plain_uniform(void* engine);
