#pragma once

#include <cstdint>

/// Two row-major matrices about the same n observations: X with p columns, Y with q.
template <class Value>
struct vemra_sample_pair {
  Value* x;
  Value* y;
  int64_t n;
  int64_t p;
  int64_t q;

  operator vemra_sample_pair<const double>() const { return {x, y, n, p, q}; }
};

/// May be the host's own arrays, at any alignment.
using vemra_samples = vemra_sample_pair<const double>;

/// The dispatcher's copies, whose rows a path may reorder.
using vemra_sample_copies = vemra_sample_pair<double>;
