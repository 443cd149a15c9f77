#pragma once

#include <cstdint>

#include "rng/stream.h"
#include "support/test_host.h"

/// A stream not yet initialised, in a pool that goes with the host.
inline rng_stream* new_stream(test_host& host, const char* method = nullptr, uint64_t seed = 0) {
  const host_pool_attr attributes{};
  rng_stream* stream =
      rng_stream_new(host.table.create_pool(&host.table, &attributes, nullptr, ""));
  stream->method_name = method;
  stream->seed = seed;
  return stream;
}

inline rng_stream* ready_stream(test_host& host, uint64_t seed, const char* method = nullptr) {
  rng_stream* stream = new_stream(host, method, seed);
  rng_stream_init(stream);
  return stream;
}
