// The inner loops of the exact statistic, for either processor form.
//
// Each row sum takes its distances in ascending order of the other row, and the sum of products
// takes the pairs as the loops meet them. That order is part of the result; the lanes below only
// share out the work that comes before it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "dcor/moments.h"
#include "dcor/samples.h"
#include "dcor/special/kernels.h"

template <class Form>
inline constexpr vec_order VEMRA_DISTANCE_ORDER{4 * Form::width, 4};

template <class Form>
double vemra_squared_distance(const double* row, const double* partner, int64_t columns) {
  return vec_ordered_sum<Form, VEMRA_DISTANCE_ORDER<Form>>(
      0.0, vec_head<Form>(partner), columns, [=](auto form, int64_t k) {
        const auto difference = form.load(row + k) - form.load(partner + k);
        return difference * difference;
      });
}

/// The distances from `row` to as many consecutive rows as the form has lanes.
template <class Form>
auto vemra_distances(const double* row, const double* partners, int64_t columns) {
  typename Form::lanes squares{};
  if (columns < VEMRA_DISTANCE_ORDER<Form>.block) {
    // Short rows add their squares one by one, so each partner can have a lane.
    const auto add_column = [&](int64_t k, auto values) {
      const auto difference = vec_scalar::load(row + k) - values;
      squares += difference * difference;
    };
    int64_t k = 0;
    for (; k + 1 < columns; k += 2) {
      const auto [first, second] = Form::gather_two(partners + k, columns);
      add_column(k, first);
      add_column(k + 1, second);
    }
    if (k < columns) add_column(k, Form::gather(partners + k, columns));
  } else {
    squares = Form::each([&](int lane) {
      return vemra_squared_distance<Form>(row, partners + lane * columns, columns);
    });
  }
  Form::take_roots(squares);
  return squares;
}

/// Pairs row `i` with the rows below `end`. Sets its two row sums and returns `products` plus the
/// products of the distances. With `Mirror`, the distances go to the partners' row sums as well.
template <class Form, bool Mirror>
double vemra_pair_row(const vemra_samples& samples, int64_t i, int64_t end,
                      const vemra_row_sums& rows, double products) {
  const auto [x, y, n, p, q] = samples;
  const auto [rowsum_x, rowsum_y] = rows;
  double own_x = 0.0;
  double own_y = 0.0;
  const auto add_pair = [&](double dx, double dy) {
    own_x += dx;
    own_y += dy;
    products += dx * dy;
  };

  int64_t j = 0;
  for (; end - j >= Form::width; j += Form::width) {
    const auto dx = vemra_distances<Form>(x + i * p, x + j * p, p);
    const auto dy = vemra_distances<Form>(y + i * q, y + j * q, q);
    for (int lane = 0; lane < Form::width; ++lane) add_pair(dx[lane], dy[lane]);
    if constexpr (Mirror) {
      Form::store(rowsum_x + j, Form::load(rowsum_x + j) + dx);
      Form::store(rowsum_y + j, Form::load(rowsum_y + j) + dy);
    }
  }
  for (; j < end; ++j) {
    const double dx = std::sqrt(vemra_squared_distance<Form>(x + i * p, x + j * p, p));
    const double dy = std::sqrt(vemra_squared_distance<Form>(y + i * q, y + j * q, q));
    add_pair(dx, dy);
    if constexpr (Mirror) {
      rowsum_x[j] += dx;
      rowsum_y[j] += dy;
    }
  }
  rowsum_x[i] = own_x;
  rowsum_y[i] = own_y;
  return products;
}

/// Fills all row sums, visiting each pair once. Returns the sum of products over ordered pairs.
template <class Form>
double vemra_pair_pass(Form /*form*/, const vemra_samples& samples, const vemra_row_sums& rows) {
  double products = 0.0;
  for (int64_t i = 0; i < samples.n; ++i) {
    products = vemra_pair_row<Form, true>(samples, i, i, rows, products);
  }
  return 2 * products;
}

/// Fills the sums of the rows `first` to `last` and touches no others, at the price of visiting
/// their pairs with every row. Returns those pairs' sum of products.
template <class Form>
double vemra_block_pass(Form /*form*/, const vemra_samples& samples, int64_t first, int64_t last,
                        const vemra_row_sums& rows) {
  double products = 0.0;
  for (int64_t i = first; i <= last; ++i) {
    products = vemra_pair_row<Form, false>(samples, i, samples.n, rows, products);
  }
  return products;
}

/// The mean of a column, held between its least and greatest value. Rounding can carry it outside,
/// and a large constant column would then have squares that drown those of all the others.
template <class Form>
double vemra_column_mean(const double* column, int64_t n, int64_t stride) {
  const double mean =
      vec_sum_strided(Form{}, column, static_cast<int32_t>(stride), static_cast<int32_t>(n)) /
      static_cast<double>(n);
  double least = vec_scalar::load(column);
  double greatest = least;
  // Once there are values on both sides of the mean, the rest cannot matter.
  for (int64_t i = 1; i < n && (mean < least || mean > greatest); ++i) {
    const double value = vec_scalar::load(column + i * stride);
    least = std::min(least, value);
    greatest = std::max(greatest, value);
  }
  return std::clamp(mean, least, greatest);
}

/// The sum of the squared deviations from the column means.
///
/// A mean that rounding has moved by e adds n e^2 to its column's squares, which far from zero can
/// outweigh them. The deviations then add up to n e, so the excess can be taken off again (Chan,
/// Golub and LeVeque 1983). On data near zero it is too small to change a bit.
template <class Form>
double vemra_column_scatter(Form /*form*/, const double* data, int64_t n, int64_t columns) {
  constexpr vec_order ORDER{4 * Form::width, 2};
  double scatter = 0.0;
  double excess = 0.0;
  for (const double* column = data; column < data + columns; ++column) {
    const double mean = vemra_column_mean<Form>(column, n, columns);
    const auto deviation = [=](auto form, int64_t i) {
      return form.gather(column + i * columns, columns) - mean;
    };
    scatter = vec_ordered_sum<Form, ORDER>(scatter, 0, n, [=](auto form, int64_t i) {
      return deviation(form, i) * deviation(form, i);
    });
    const double drift = vec_ordered_sum<Form, ORDER>(0.0, 0, n, deviation);
    excess += drift * drift / static_cast<double>(n);
  }
  return scatter - excess;
}
