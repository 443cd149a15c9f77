/*
 * Does the timed work in its most direct form: a loop over the row pairs of two samples, a library
 * sort and a draw from the standard engine.
 */
#include "bench/yardsticks.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

double distance(const vemra_matrix& m, int64_t i, int64_t j) {
  double squares = 0;
  for (int64_t k = 0; k < m.cols; ++k) {
    const double difference = m.data[i * m.cols + k] - m.data[j * m.cols + k];
    squares += difference * difference;
  }
  return std::sqrt(squares);
}

}  // namespace

double plain_pair_pass(const vemra_matrix& x, const vemra_matrix& y) {
  std::vector<double> row_x(x.rows), row_y(y.rows);
  double products = 0;
  for (int64_t i = 1; i < x.rows; ++i) {
    // Each unordered pair is met once, so 4 rows give 6 pairs, and its distance goes to both rows.
    for (int64_t j = 0; j < i; ++j) {
      const double dx = distance(x, i, j);
      const double dy = distance(y, i, j);
      row_x[i] += dx;
      row_x[j] += dx;
      row_y[i] += dy;
      row_y[j] += dy;
      products += dx * dy;
    }
  }
  return products + row_x[0] + row_y[0];
}

void plain_sort(std::vector<double>& values) { std::sort(values.begin(), values.end()); }

double plain_uniform(void* engine) {
  // Scales 32 random bits into [0, 1): the largest, 4294967295, gives just under 1.
  return static_cast<uint32_t>((*static_cast<std::mt19937*>(engine))()) * 0x1p-32;
}
