// The one object through which the image draws random numbers. One thread at a time uses a stream.
#pragma once

#include "rng/records.h"
#include "rng/stubs.h"

/// A stream in one block of the pool, which its holder frees; null if there is no pool or no block.
/// Set the fields that should differ from the defaults, then call `rng_stream_init`.
rng_stream* rng_stream_new(host_pool* pool);

/// Installs the method if `method_name` has changed, settles the seed and the substream, and seeds
/// the generator, so that a second call starts the same sequence again. Returns the first problem
/// met; the stream is usable all the same.
rng_status rng_stream_init(rng_stream* stream);

/// Restarts the installed generator from `seed`, `key` and `substream`.
rng_status rng_stream_seed(rng_stream* stream);

/// Array mode of `rng_stream_uniform`.
void rng_stream_fill_uniform(rng_stream* stream);

/// A uniform deviate in (0,1). Inline, so that a draw costs only the call of the generator.
inline double rng_stream_uniform(rng_stream* stream) {
  rng_noop(stream, 1);
  if (!stream->out) [[likely]]
    return stream->uniform(stream->state);
  rng_stream_fill_uniform(stream);
  return 0.0;
}

/// A standard normal deviate. They are made in pairs, and the second waits in the stream.
double rng_stream_normal(rng_stream* stream);
