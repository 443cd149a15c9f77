// A merge sort by descending y. An element that overtakes others on its way to the front has found
// exactly those that it dominates, and in a merge they form one stretch of the left run, whose
// sums are differences of prefix sums.

#include "dcor/dominance.h"

#include <algorithm>
#include <utility>

namespace {

/// Runs of this length are sorted by insertion.
constexpr int64_t FIRST_RUN = 16;

/// Ranks in some order, with each one's y beside it so that comparisons read consecutive memory.
struct ordering {
  int64_t* rank;
  double* y;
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

class dominance_sort {
 public:
  dominance_sort(vemra_shifted_column x, const vemra_work_arrays& work)
      : x_(x), work_(work), from_{work.order, work.row_x}, to_{work.order2, work.row_y} {}

  const int64_t* run(vemra_shifted_column y, int64_t n) {
    for (int64_t j = 0; j < n; ++j) insert(j, y[j]);

    for (int64_t length = FIRST_RUN; length < n; length *= 2) {
      // The prefix sums run on through a whole pass. That is part of the result's last bits.
      xy_sums running;
      for (int64_t begin = 0; begin < n; begin += 2 * length) {
        const int64_t middle = std::min(begin + length, n);
        const int64_t end = std::min(middle + length, n);
        running = vemra_permuted_prefix_sum(begin, middle, end, running);
        merge(begin, middle, end);
        credit_right_run(middle, end, middle - begin);
      }
      std::swap(from_, to_);
    }
    return from_.rank;
  }

 private:
  void insert(int64_t j, double y) const {
    const int64_t run_start = j - j % FIRST_RUN;
    xy_sums passed;
    int64_t place = j;
    for (; place > run_start && from_.y[place - 1] < y; --place) {
      from_.rank[place] = from_.rank[place - 1];
      from_.y[place] = from_.y[place - 1];
      passed.add(x_[from_.rank[place]], from_.y[place]);
    }
    from_.rank[place] = j;
    from_.y[place] = y;

    work_.count_below[j] = j - place;
    work_.sum_x[j] = passed.x;
    work_.sum_y[j] = passed.y;
    work_.sum_xy[j] = passed.xy;
  }

  /// Carries the three sums across a pair of runs. Only the left run's are needed again, and they
  /// go to the front of the prefix arrays, which thus stays in the cache.
  xy_sums vemra_permuted_prefix_sum(int64_t begin, int64_t middle, int64_t end,
                                    xy_sums running) const {
    const auto keep = [&](int64_t k) {
      work_.prefix_x[k - begin] = running.x;
      work_.prefix_y[k - begin] = running.y;
      work_.prefix_xy[k - begin] = running.xy;
    };
    for (int64_t k = begin; k < middle; ++k) {
      keep(k);
      running.add(x_[from_.rank[k]], from_.y[k]);
    }
    keep(middle);
    for (int64_t k = middle; k < end; ++k) running.add(x_[from_.rank[k]], from_.y[k]);
    return running;
  }

  /// Notes for the t-th element of the right run, in xy[t], how many of the left run go before it.
  /// Each step moves one run on, whatever the comparison says, so a NaN does no harm.
  void merge(int64_t begin, int64_t middle, int64_t end) const {
    int64_t i = begin, j = middle, k = begin;
    for (; i < middle && j < end; ++k) {
      const int64_t left_first = from_.y[i] >= from_.y[j];
      const int64_t source = j + ((i - j) & -left_first);
      to_.rank[k] = from_.rank[source];
      to_.y[k] = from_.y[source];
      work_.xy[j - middle] = static_cast<double>(i - begin);
      i += left_first;
      j += 1 - left_first;
    }
    for (; i < middle; ++i, ++k) {
      to_.rank[k] = from_.rank[i];
      to_.y[k] = from_.y[i];
    }
    for (; j < end; ++j) {
      to_.rank[j] = from_.rank[j];
      to_.y[j] = from_.y[j];
      work_.xy[j - middle] = static_cast<double>(middle - begin);
    }
  }

  void credit_right_run(int64_t middle, int64_t end, int64_t left_length) const {
    const xy_sums total{work_.prefix_x[left_length], work_.prefix_y[left_length],
                        work_.prefix_xy[left_length]};
    for (int64_t j = middle; j < end; ++j) {
      const int64_t rank = from_.rank[j];
      const auto ahead = static_cast<int64_t>(work_.xy[j - middle]);
      work_.count_below[rank] += left_length - ahead;
      work_.sum_x[rank] += total.x - work_.prefix_x[ahead];
      work_.sum_y[rank] += total.y - work_.prefix_y[ahead];
      work_.sum_xy[rank] += total.xy - work_.prefix_xy[ahead];
    }
  }

  vemra_shifted_column x_;
  vemra_work_arrays work_;
  ordering from_;
  ordering to_;
};

}  // namespace

const int64_t* vemra_sum_dominated(vemra_shifted_column x, vemra_shifted_column y, int64_t n,
                                   const vemra_work_arrays& work) {
  return dominance_sort(x, work).run(y, n);
}
