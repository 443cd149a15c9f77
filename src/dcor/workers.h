// The exact statistic's pass over the pairs, shared out among the host's threads.
#pragma once

#include <cstdint>

#include "dcor/moments.h"
#include "dcor/records.h"
#include "dcor/samples.h"

/// How many workers share `n` rows, by the option and the host key "host.cpucount"; 1 means that
/// the calling thread does the work.
int64_t vemra_worker_count(int32_t nthreads, int64_t n);

/// Fills the row sums, and `products` with the sum of the products of distances over ordered pairs.
///
/// Whatever the status, no worker touches the samples or the row sums after the return. Everything
/// taken from the host goes back, except that threads whose end the host never confirmed are left
/// alone, with their events and the block of start records.
vemra_status vemra_threaded_pass(host_pool* pool, const vemra_samples& samples, int64_t workers,
                                 const vemra_row_sums& rows, double& products);

/// One worker's share of a pass.
struct vemra_worker_args {
  const double* x;
  const double* y;
  int64_t n;
  int64_t p;
  int64_t q;
  int64_t first_row;
  /// Inclusive.
  int64_t last_row;
  double* rowsum_x;
  double* rowsum_y;
  double* partial;
  /// Counts from 1.
  int32_t worker_number;
  int32_t status;
  /// Set atomically as the worker's last act, and read only when the host's wait has failed.
  bool finished;
};

/// The thread function; `argument` is a `vemra_worker_args`. Calls nothing of the host's.
int32_t vemra_worker(void* argument);
