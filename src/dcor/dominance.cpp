// A merge sort by descending y. An element that overtakes others on its way to the front has found
// exactly those that it dominates, and in a merge they form one stretch of the left run, whose
// sums are differences of prefix sums.

#include "dcor/dominance.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

/// Runs of this length are sorted by insertion.
constexpr int64_t FIRST_RUN = 16;
/// From this length on, what a run reads by rank no longer stays in the cache and is prefetched.
constexpr int64_t LONG_RUN = 8192;
constexpr int64_t LOOK_AHEAD = 48;

/// A stretch of ranks, with each one's y beside it so that comparisons read consecutive memory.
struct run {
  int64_t* rank;
  double* y;
  int64_t length;

  /// At most `count` elements from `first` on.
  run part(int64_t first, int64_t count) const {
    first = std::min(first, length);
    return {rank + first, y + first, std::min(count, length - first)};
  }

  void set(int64_t k, const run& source, int64_t i) const {
    rank[k] = source.rank[i];
    y[k] = source.y[i];
  }

  /// Calls `visit(k, rank[k])` in order, where `visit` uses the given arrays at that rank.
  void for_each(auto visit, const auto*... by_rank) const {
    const int64_t prefetched = length >= LONG_RUN ? length - LOOK_AHEAD : 0;
    for (int64_t k = 0; k < length; ++k) {
      if (k < prefetched) (__builtin_prefetch(by_rank + rank[k + LOOK_AHEAD]), ...);
      visit(k, rank[k]);
    }
  }
};

struct xy_sums {
  double x = 0;
  double y = 0;
  double xy = 0;

  void add(double x_value, double y_value) {
    x += x_value;
    y += y_value;
    xy += x_value * y_value;
  }
};

/// An integer that compares as the double does. Each step of a merge waits for the comparison of
/// the step before, and integers deliver it sooner.
int64_t comparable(double value) {
  const auto bits = std::bit_cast<int64_t>(value);
  return bits < 0 ? INT64_MIN - bits : bits;
}

/// Starts off each run of FIRST_RUN elements, and the sums of each element within its run.
void sort_first_runs(vemra_shifted_column x, vemra_shifted_column y, const run& all,
                     const vemra_work_arrays& work) {
  for (int64_t j = 0; j < all.length; ++j) {
    const double own_y = y[j];
    xy_sums passed;
    int64_t place = j;
    for (; place % FIRST_RUN != 0 && all.y[place - 1] < own_y; --place) {
      passed.add(x[all.rank[place - 1]], all.y[place - 1]);
      all.set(place, all, place - 1);
    }
    all.rank[place] = j;
    all.y[place] = own_y;

    work.count_below[j] = j - place;
    work.sum_x[j] = passed.x;
    work.sum_y[j] = passed.y;
    work.sum_xy[j] = passed.xy;
  }
}

/// Carries the three prefix sums on across a pair of runs. Only the left run's are needed again;
/// they go to the front of the prefix arrays, which thus stays in the cache.
xy_sums vemra_permuted_prefix_sum(xy_sums running, vemra_shifted_column x, const run& left,
                                  const run& right, const vemra_work_arrays& work) {
  const auto keep = [&](int64_t k) {
    work.prefix_x[k] = running.x;
    work.prefix_y[k] = running.y;
    work.prefix_xy[k] = running.xy;
  };
  const auto add_left = [&](int64_t k, int64_t rank) {
    running.add(x[rank], left.y[k]);
    keep(k + 1);
  };
  const auto add_right = [&](int64_t k, int64_t rank) { running.add(x[rank], right.y[k]); };

  keep(0);
  left.for_each(add_left, x.values);
  right.for_each(add_right, x.values);
  return running;
}

/// Merges two neighbouring runs, and notes in `ahead[j]` how many of the left one go before element
/// j of the right one. Each step takes from one run whatever the comparison says, NaN or not.
void merge(run left, run right, run out, double* ahead) {
  int64_t i = 0;
  int64_t j = 0;
  while (i < left.length && j < right.length) {
    // Arithmetic in place of a branch that would be mispredicted every other time.
    const int64_t left_first = comparable(left.y[i]) >= comparable(right.y[j]);
    const int64_t j_from_left = left.length + j;
    out.set(i + j, left, j_from_left + ((i - j_from_left) & -left_first));
    ahead[j] = static_cast<double>(i);
    j = j + 1 - left_first;
    i += left_first;
  }
  for (; i < left.length; ++i) out.set(i + j, left, i);
  for (; j < right.length; ++j) {
    out.set(i + j, right, j);
    ahead[j] = static_cast<double>(i);
  }
}

/// Adds to each element of the right run the stretch of the left run that it has overtaken.
void add_overtaken(const run& right, int64_t left_length, const double* ahead,
                   const vemra_work_arrays& work) {
  const xy_sums total{work.prefix_x[left_length], work.prefix_y[left_length],
                      work.prefix_xy[left_length]};
  const auto add = [&](int64_t j, int64_t rank) {
    const auto first = static_cast<int64_t>(ahead[j]);
    work.count_below[rank] += left_length - first;
    work.sum_x[rank] += total.x - work.prefix_x[first];
    work.sum_y[rank] += total.y - work.prefix_y[first];
    work.sum_xy[rank] += total.xy - work.prefix_xy[first];
  };
  right.for_each(add, work.count_below, work.sum_x, work.sum_y, work.sum_xy);
}

}  // namespace

const int64_t* vemra_sum_dominated(vemra_shifted_column x, vemra_shifted_column y, int64_t n,
                                   const vemra_work_arrays& work) {
  // The row sums and the products are not needed until afterwards, so their arrays are free.
  run from{work.order, work.row_x, n};
  run to{work.order2, work.row_y, n};
  double* ahead = work.xy;

  sort_first_runs(x, y, from, work);
  for (int64_t length = FIRST_RUN; length < n; length *= 2) {
    // The prefix sums run on through a whole pass. That is part of the result's last bits.
    xy_sums running;
    for (int64_t first = 0; first < n; first += 2 * length) {
      const run left = from.part(first, length);
      const run right = from.part(first + length, length);
      running = vemra_permuted_prefix_sum(running, x, left, right, work);
      merge(left, right, to.part(first, 2 * length), ahead);
      add_overtaken(right, left.length, ahead, work);
    }
    std::swap(from, to);
  }
  return from.rank;
}
