// Vectorised sums in a fixed order of additions.
//
// The order decides the last bits of every statistic that reaches the host. It is part of the
// result: do not tidy it.
//
// A sum takes its summands from `term(form, k)`, which gives those from k on, one to a lane.
#pragma once

#include <array>
#include <cstdint>

#include "dcor/special/forms.h"

/// A head of summands is added one by one. Then whole blocks are dealt out, a vector at a time, to
/// a number of partial sums in turn. The tail is added one by one, or first a vector at a time.
struct vec_order {
  int block;
  int partial_sums;
  bool vector_tail = false;
};

/// A head that leaves nothing for the blocks.
inline constexpr int64_t VEC_ALL_HEAD = INT32_MAX;

/// The head that brings `x` to a boundary of the form's vectors, if any does.
template <class Form>
int64_t vec_head(const double* x) {
  const auto address = reinterpret_cast<uintptr_t>(x);
  if (address % sizeof(double) != 0) return VEC_ALL_HEAD;
  return static_cast<int64_t>((0 - address) % sizeof(typename Form::lanes) / sizeof(double));
}

template <class Term>
double vec_add_one_by_one(double sum, int64_t k, int64_t end, Term term) {
  for (; k < end; ++k) sum += term(vec_scalar{}, k);
  return sum;
}

/// Neighbours first: (A0 + A1) + (A2 + A3), and so on.
template <int Count, class Lanes>
Lanes vec_add_as_tree(const Lanes* partial) {
  if constexpr (Count == 1) {
    return *partial;
  } else {
    return vec_add_as_tree<Count / 2>(partial) + vec_add_as_tree<Count / 2>(partial + Count / 2);
  }
}

/// Adds as many whole blocks as lie between `k` and `end`, and moves `k` past them.
template <class Form, int Block, int PartialSums, class Term>
double vec_add_blocks(double sum, int64_t& k, int64_t end, Term term) {
  if (end - k < Block) return sum;

  using lanes = typename Form::lanes;
  // One by one, they stay in registers; cleared as an array, GCC takes them through memory.
  std::array<lanes, PartialSums> partial;
#pragma GCC unroll 8
  for (int v = 0; v < PartialSums; ++v) {
    partial[v] = Form::each([&](int lane) { return v == 0 && lane == 0 ? sum : 0.0; });
  }
  for (; end - k >= Block; k += Block) {
#pragma GCC unroll 8
    for (int v = 0; v < Block / Form::width; ++v) {
      partial[v % PartialSums] += term(Form{}, k + v * Form::width);
    }
  }

  const lanes total = vec_add_as_tree<PartialSums>(partial.data());
  if constexpr (Form::width == 2) {
    return total[0] + total[1];
  } else {
    return (total[0] + total[2]) + (total[1] + total[3]);
  }
}

/// `sum` plus `n` summands; all one by one when no block fits after the head.
template <class Form, vec_order Order, class Term>
double vec_ordered_sum(double sum, int64_t head, int64_t n, Term term) {
  int64_t k = 0;
  if (n >= head + Order.block) {
    sum = vec_add_one_by_one(sum, 0, head, term);
    k = head;
    sum = vec_add_blocks<Form, Order.block, Order.partial_sums>(sum, k, n, term);
    if constexpr (Order.vector_tail) sum = vec_add_blocks<Form, Form::width, 1>(sum, k, n, term);
  }
  return vec_add_one_by_one(sum, k, n, term);
}
