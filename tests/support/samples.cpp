/*
 * Builds the matrices that tests use as input and computes reference answers in long double by
 * direct formulas. The matrices made here are filled row by row through matrix_of, so a seeded
 * engine hands its values out in a fixed order. The definition constructor centres the distances
 * of X and of Y once, then takes the covariance and both variances from products of the two
 * results.
 */
#include "support/samples.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "support/values.h"

namespace {

using real = long double;

struct centred_distances {
  explicit centred_distances(const matrix& m) : values(int64_t{m.rows} * m.rows) {
    const int64_t n = m.rows;
    std::vector<real> row_means(n);
    for (int64_t i = 0; i < n; ++i) {
      for (int64_t j = 0; j < n; ++j) {
        real squares = 0;
        for (int k = 0; k < m.cols; ++k)
          squares += (real{m(i, k)} - m(j, k)) * (real{m(i, k)} - m(j, k));
        values[i * n + j] = std::sqrt(squares);
        row_means[i] += values[i * n + j] / n;
      }
      mean += row_means[i] / n;
    }
    // For one column holding 0 and 2 the distances are 0, 2, 2, 0 and all means are 1, so the
    // entries become -1, 1, 1, -1.
    for (int64_t i = 0; i < n * n; ++i) values[i] += mean - row_means[i / n] - row_means[i % n];
  }

  double root_mean_product(const centred_distances& other) const {
    const real sum = std::inner_product(values.begin(), values.end(), other.values.begin(), real{});
    // Rounding can leave a sum that should be zero slightly negative; the clamp keeps the square
    // root from giving NaN.
    return static_cast<double>(std::sqrt(std::max(sum, real{}) / values.size()));
  }

  std::vector<real> values;
  real mean = 0;
};

}  // namespace

matrix matrix::mapped(const std::function<double(double)>& f) const {
  return matrix_of(rows, cols, [&](int i, int k) { return f((*this)(i, k)); });
}

matrix matrix_of(int32_t rows, int32_t cols, const std::function<double(int, int)>& value) {
  matrix m{rows, cols, {}};
  for (int i = 0; i < rows * cols; ++i) m.values.push_back(value(i / cols, i % cols));
  return m;
}

matrix normal_matrix(int32_t rows, int32_t cols, uint64_t seed) {
  std::mt19937_64 engine(seed);
  std::normal_distribution<double> normal;
  return matrix_of(rows, cols, [&](int, int) { return normal(engine); });
}

matrix dependent_matrix(const matrix& x, int32_t cols, double strength, uint64_t seed) {
  const matrix noise = normal_matrix(x.rows, cols, seed);
  return matrix_of(x.rows, cols, [&](int i, int k) {
    // The remainder reuses X's columns in turn when more columns are asked for than X has.
    return noise(i, k) + strength * x(i, k % x.cols) * x(i, k % x.cols);
  });
}

definition::definition(const matrix& x, const matrix& y) {
  const centred_distances a(x), b(y);
  dcov = a.root_mean_product(b);
  dvar_x = a.root_mean_product(a);
  dvar_y = b.root_mean_product(b);
  // A constant matrix has zero variance; its correlation is set to 0 rather than 0/0.
  dcor = dvar_x * dvar_y > 0 ? dcov / std::sqrt(dvar_x * dvar_y) : 0;
  mean_x = static_cast<double>(a.mean);
  mean_y = static_cast<double>(b.mean);
}

// Each term is the one before times x / (a + k), and the loop ends once a term no longer matters
// to the sum. For x = 1 and shape 1 the sum is e - 1, the factor is 1/e, and the result is 1/e.
double upper_gamma_tail(double x, double shape) {
  const real a = shape;
  real term = 1, sum = 1;
  for (int k = 1; term > sum * 1e-21L; ++k) sum += term *= x / (a + k);
  return static_cast<double>(1 - sum * std::exp(a * std::log(real{x}) - x - std::lgamma(a + 1)));
}

// The NaN and INT32_MIN fill makes a read before the first write show up in results. The vectors
// are declared ahead of arrays, so they exist before carve gets their pointers.
work_storage::work_storage(int64_t n)
    : values(vemra_work_arrays::values_needed(n), NOT_A_NUMBER),
      indices(vemra_work_arrays::indices_needed(n), INT32_MIN),
      arrays(vemra_work_arrays::carve(values.data(), indices.data(), n)) {}
