// The order of additions of the vector kernels, spelled out on plain doubles.
#pragma once

#include <cstdint>
#include <vector>

#include "dcor/special/forms.h"

inline int native_width() { return vec_has_avx() ? 4 : 2; }

/// Summands that come before the next boundary of `width` doubles.
inline size_t head_of(const double* x, int width) {
  size_t head = 0;
  while (reinterpret_cast<uintptr_t>(x + head) % (sizeof(double) * width) != 0 && head < 1000)
    ++head;
  return head;
}

/// After the head, whole blocks go to `vectors * width` running sums in turn.
inline double plain_ordered_sum(double sum, const std::vector<double>& terms, size_t head,
                                int width, size_t block, size_t vectors, bool paired_tail = false) {
  size_t k = 0;
  if (terms.size() >= head + block) {
    for (; k < head; ++k) sum += terms[k];
    std::vector<double> lane(32);
    lane[0] = sum;
    for (const size_t end = head + (terms.size() - head) / block * block; k < end; ++k) {
      lane[(k - head) % (vectors * width)] += terms[k];
    }

    const auto total = [&](int l) {
      const auto a = [&](int v) { return lane[v * width + l]; };
      return ((a(0) + a(1)) + (a(2) + a(3))) + ((a(4) + a(5)) + (a(6) + a(7)));
    };
    sum = width == 2 ? total(0) + total(1) : (total(0) + total(2)) + (total(1) + total(3));

    double odd = 0;
    for (; paired_tail && k + 1 < terms.size(); k += 2) {
      sum += terms[k];
      odd += terms[k + 1];
    }
    sum += odd;
  }
  for (; k < terms.size(); ++k) sum += terms[k];
  return sum;
}
