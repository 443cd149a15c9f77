// Quicksort with a three-way partition (Bentley and McIlroy 1993), which tries an insertion sort
// first wherever a range looks sorted already.

#include "dcor/sort.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int64_t SHORT_RANGE = 8;
/// More moves than a short range can need.
constexpr int64_t AMPLE_BUDGET = 64;
constexpr int64_t LONGEST_FOR_MEDIAN_OF_3 = 40;

struct range {
  int64_t start;
  int64_t length;
  /// The partition that made this range moved no key across its pivot.
  bool looks_sorted;
};

template <size_t Companions>
class sorter {
 public:
  sorter(double* keys, const std::array<double*, Companions>& companions)
      : x_(keys), companions_(companions) {}

  void sort(int64_t n) const {
    // The longer part waits, so the one in hand at least halves with each entry.
    std::array<range, 64> waiting;
    size_t depth = 0;

    range current{0, n, true};
    bool sorted = insertion_sort(current, n < SHORT_RANGE ? AMPLE_BUDGET : 1);
    while (!sorted || depth > 0) {
      if (sorted) {
        current = waiting[--depth];
      } else {
        const auto [below, above] = partition(current);
        const bool below_waits = below.length > above.length;
        waiting[depth++] = below_waits ? below : above;
        current = below_waits ? above : below;
      }
      sorted = current.length < SHORT_RANGE
                   ? insertion_sort(current, AMPLE_BUDGET)
                   : current.looks_sorted && insertion_sort(current, current.length);
    }
  }

 private:
  void swap(int64_t i, int64_t j) const {
    std::swap(x_[i], x_[j]);
    for (double* companion : companions_) std::swap(companion[i], companion[j]);
  }

  void swap_runs(int64_t i, int64_t j, int64_t count) const {
    for (int64_t t = 0; t < count; ++t) swap(i + t, j + t);
  }

  /// Gives up, with false, on making the last move of its budget.
  bool insertion_sort(const range& r, int64_t budget) const {
    for (int64_t k = r.start + 1; k < r.start + r.length; ++k) {
      for (int64_t j = k; j > r.start && x_[j - 1] > x_[j]; --j) {
        swap(j - 1, j);
        if (--budget == 0) return false;
      }
    }
    return true;
  }

  int64_t median_of_3(int64_t i, int64_t j, int64_t k) const {
    if (!(x_[i] < x_[j]) && !(x_[j] < x_[i])) return j;
    const auto [low, high] = x_[i] < x_[j] ? std::pair(i, j) : std::pair(j, i);
    if (!(x_[k] < x_[high])) return high;
    return x_[k] < x_[low] ? low : k;
  }

  int64_t choose_pivot(const range& r) const {
    const int64_t first = r.start;
    const int64_t middle = first + r.length / 2;
    const int64_t last = first + r.length - 1;
    if (r.length <= LONGEST_FOR_MEDIAN_OF_3) return median_of_3(first, middle, last);

    const int64_t s = r.length / 8;
    return median_of_3(median_of_3(first, first + s, first + 2 * s),
                       median_of_3(middle - s, middle, middle + s),
                       median_of_3(last - 2 * s, last - s, last));
  }

  /// The parts below and above the pivot; the keys equal to it end up between them.
  std::pair<range, range> partition(const range& r) const {
    const int64_t end = r.start + r.length;
    swap(r.start, choose_pivot(r));
    const double pivot = x_[r.start];

    // equal | a: below | b: not yet seen :c | above :d | equal
    int64_t a = r.start + 1, b = a;
    int64_t c = end - 1, d = c;
    bool crossed = false;
    while (true) {
      for (; b <= c && !(x_[b] > pivot); ++b) {
        if (!(x_[b] < pivot)) swap(a++, b);
      }
      for (; c >= b && !(x_[c] < pivot); --c) {
        if (!(x_[c] > pivot)) swap(c, d--);
      }
      if (b > c) break;
      swap(b++, c--);
      crossed = true;
    }

    const int64_t below = b - a;
    const int64_t above = d - c;
    const int64_t from_front = std::min(a - r.start, below);
    const int64_t from_back = std::min(above, end - 1 - d);
    swap_runs(r.start, b - from_front, from_front);
    swap_runs(b, end - from_back, from_back);
    return {{r.start, below, !crossed}, {end - above, above, !crossed}};
  }

  double* x_;
  std::array<double*, Companions> companions_;
};

}  // namespace

template <size_t Companions>
void vemra_sort_carry(double* keys, int64_t n, const std::array<double*, Companions>& companions) {
  sorter<Companions>(keys, companions).sort(n);
}

template void vemra_sort_carry(double*, int64_t, const std::array<double*, 1>&);
template void vemra_sort_carry(double*, int64_t, const std::array<double*, 3>&);
