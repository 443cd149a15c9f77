/*
 * Creates random streams, prepares them and draws uniform and normal deviates from them. Preparing
 * a stream installs a method if its name has changed, settles seed and substream, announces the
 * choice and then writes both into the generator's state; reseeding repeats just that last step.
 * The steps hand results on through the stream itself, whose status keeps the first problem and
 * whose `uniform` and `state` serve the draws. A stream therefore has to be initialised before the
 * first draw.
 */
#include "rng/stream.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/missing.h"
#include "host/pool.h"
#include "rng/murmur.h"
#include "rng/report.h"
#include "rng/seeds.h"
#include "rng/select.h"

namespace {

constexpr uint64_t MARKER_HEAD = 123456789;
constexpr uint64_t MARKER_TAIL = 987654321;
// Put back at every seeding, so that nothing cached from the former sequence reaches the new one.
constexpr rng_draw_caches EMPTY_CACHES{-std::numbers::pi, -std::numbers::pi, 0x80000001, 0,
                                       -std::numbers::pi};

/// A sound generator has a pair rejected one time in five; a stuck one, for ever.
constexpr int MAX_POLAR_PAIRS = 1000;

bool has_seeds(const rng_method& method) { return method.flags & (RNG_F_SEED32 | RNG_F_SEED64); }
bool has_keys(const rng_method& method) { return method.flags & (RNG_F_KEY32 | RNG_F_KEY64); }
bool has_substreams(const rng_method& method) {
  return method.flags & (RNG_F_SUBSTREAM32 | RNG_F_SUBSTREAM64);
}
bool is_wide(const rng_method& method) { return method.word_bits > 32; }

/// The first problem is the one that the status keeps.
void record_problem(rng_stream& stream, rng_status problem) {
  if (stream.status == RNG_ST_OK) stream.status = problem;
}

// Reports and records an excess but leaves the substream as it is.
void check_substream_limit(rng_stream& stream, uint64_t limit) {
  if (stream.substream <= limit) return;
  record_problem(stream, RNG_ST_BAD_SUBSTREAM);
  rng_report(HOST_LEVEL_ERROR, RNG_MSG_SUBSTREAM_LIMIT, stream.substream, limit,
             stream.method_keyword);
}

/// For a method that has no seeds, or no substreams: objects if one was asked for either way.
void refuse_if_given(rng_stream& stream, double request, uint64_t value, rng_status problem,
                     rng_status message) {
  // If both are set, the message shows the request; the integer is converted because the message
  // takes a double.
  if (request == 0 && value == 0) return;
  record_problem(stream, problem);
  rng_report(HOST_LEVEL_WARNING, message, request != 0 ? request : static_cast<double>(value),
             stream.method_keyword);
}

void install_method(rng_stream& stream) {
  rng_method& method = *stream.method;
  // The caller's name is picked up before `method_name` is pointed at the record's own keyword.
  // That pointer is what `rng_stream_init` compares, so the next call finds the method installed
  // and skips this.
  const void* name = stream.method_name;
  stream.method_name = method.keyword;
  // A null name leaves the flags alone. A given one also clears the mark of an earlier
  // announcement, so that the new method gets its own.
  if (name) stream.flags = (stream.flags | RNG_SF_ANNOUNCE) & ~RNG_SF_ANNOUNCED;

  stream.status = rng_select_method(name, -1, &method, stream.flags);
  stream.uniform = method.uniform;
  stream.state_size = method.state_size();
  std::ranges::copy(method.keyword_w, stream.method_keyword);
  stream.seeded = 0;
}

void settle_seed(rng_stream& stream) {
  const rng_method& method = *stream.method;
  if (host_is_missing(stream.seed_request)) stream.seed_request = 0;
  const double request = stream.seed_request;

  if (!has_seeds(method)) {
    refuse_if_given(stream, request, stream.seed, RNG_ST_SEED_NOT_SUPPORTED, RNG_MSG_SEED_IGNORED);
    return;
  }
  // A request of 0 keeps an integer seed that was set in the stream directly.
  if (request != 0) stream.seed = rng_wrap_to_u64(rng_seed_from_double(request, method.max_seed));

  // Reached with no seed given, or with a request that comes out as 0. The drawn seed is stored,
  // so a second initialisation without a request repeats the sequence.
  if (stream.seed == 0) {
    stream.seed = is_wide(method) ? rng_seed_source64() : int64_t{rng_seed_source32()};
  } else if (request != 0 && static_cast<double>(stream.seed) != request) {
    rng_report(HOST_LEVEL_WARNING, RNG_MSG_SEED_ADJUSTED, request, method.max_seed,
               stream.method_keyword, stream.seed, stream.seed);
  }
}

void settle_substream(rng_stream& stream) {
  const rng_method& method = *stream.method;
  if (host_is_missing(stream.substream_request)) stream.substream_request = 0;
  const double request = stream.substream_request;

  if (!has_substreams(method)) {
    refuse_if_given(stream, request, stream.substream, RNG_ST_SUBSTREAM_NOT_SUPPORTED,
                    RNG_MSG_SUBSTREAM_IGNORED);
  } else if (!rng_is_whole_up_to(request, method.max_substream)) {
    // A refused request is not stored: the stream goes on with the substream it already had.
    record_problem(stream, RNG_ST_BAD_SUBSTREAM);
    rng_report(HOST_LEVEL_ERROR, RNG_MSG_BAD_SUBSTREAM, request, method.max_substream,
               stream.method_keyword);
  } else {
    if (request != 0) stream.substream = static_cast<uint64_t>(request);
    check_substream_limit(stream, method.max_substream);
  }
}

void announce_method(rng_stream& stream) {
  // Both flags count: an announcement must be wanted, and it is made once for each installation.
  if (!(stream.flags & RNG_SF_ANNOUNCE) || (stream.flags & RNG_SF_ANNOUNCED)) return;
  stream.flags |= RNG_SF_ANNOUNCED;

  const rng_method& method = *stream.method;
  const char* name = method.flags & RNG_F_DESCRIBED ? method.description : method.keyword;
  if (stream.substream != 0) {
    rng_report(HOST_LEVEL_NOTE, RNG_MSG_METHOD_SEED_SUBSTREAM, name, stream.seed, stream.seed,
               stream.substream, stream.substream);
  } else if (stream.seed != 0) {
    rng_report(HOST_LEVEL_NOTE, RNG_MSG_METHOD_SEED, name, stream.seed, stream.seed);
  } else {
    rng_report(HOST_LEVEL_NOTE, RNG_MSG_METHOD, name);
  }
}

/// A method without key slots gets substream and key in one word, the key in the low bits.
uint64_t pack_substream_and_key(rng_stream& stream) {
  // Narrow methods give the substream 10 bits from bit 21 up, wide ones 20 bits from bit 43 up.
  // Substream 3 with key 5 becomes 3 * 2097152 + 5 = 6291461 in a narrow word. The two stay apart
  // while the key is below 2^21, or 2^43 if wide.
  const bool wide = is_wide(*stream.method);
  check_substream_limit(stream, wide ? 0xFFFFF : 0x3FF);
  return stream.substream << (wide ? 43 : 21) | stream.key;
}

/// Marsaglia's polar method.
double next_normal(rng_stream& stream) {
  if (stream.normal_ready) {
    stream.normal_ready = 0;
    return stream.normal_cache;
  }

  // Maps u from (0,1) to 2u - 1 in (-1,1); 0.75 gives -0.25 + 0.75 = 0.5.
  const auto coordinate = [&] {
    const double u = stream.uniform(stream.state);
    return (u - 1) + u;
  };
  for (int pairs = 0; pairs < MAX_POLAR_PAIRS; ++pairs) {
    const double p = coordinate();
    const double q = coordinate();
    const double s = p * p + q * q;
    // Points outside the unit circle are rejected, and so is the centre, where the logarithm and
    // the division would fail. With p = q = 0.5, s is 0.5, the factor about 1.665 and both
    // deviates about 0.833.
    if (s >= 1 || s == 0) continue;

    const double factor = std::sqrt(std::log(s) * -2 / s);
    stream.normal_cache = q * factor;
    stream.normal_ready = 1;
    return p * factor;
  }
  // Ends the search on a stuck generator; no second deviate is marked ready, so the next call
  // tries again.
  return 0.0;
}

}  // namespace

rng_stream* rng_stream_new(host_pool* pool) {
  auto* stream = pool ? pool_alloc<rng_stream>(pool) : nullptr;
  if (!stream) return nullptr;

  stream->status = RNG_ST_NOT_INITIALISED;
  // Method and state pointers aim into the stream's own block, so a bytewise copy of a stream
  // would still work on the original's state.
  stream->method = &stream->method_store;
  stream->state = stream->state_b = stream->state_c = stream->state_store;
  stream->count = 1;
  return stream;
}

rng_status rng_stream_init(rng_stream* stream) {
  if (!stream) return RNG_ST_NULL_STREAM;
  stream->marker_head = MARKER_HEAD;
  stream->marker_tail = MARKER_TAIL;
  stream->status = RNG_ST_OK;
  if (!stream->log) stream->log = host_sink();
  if (!stream->method) stream->method = &stream->method_store;
  const rng_method& method = *stream->method;

  // Compares addresses, not text: the same name in another buffer installs the method again and
  // draws a new announcement.
  if (stream->method_name != method.keyword) install_method(*stream);
  settle_seed(*stream);
  settle_substream(*stream);
  announce_method(*stream);
  rng_stream_seed(stream);

  stream->seed_copy = stream->seed;
  // The seed is mixed at the method's width; a wide one keeps the low 32 bits of the result.
  stream->seed_hash = is_wide(method) ? static_cast<uint32_t>(fmix64(stream->seed))
                                      : fmix32(static_cast<uint32_t>(stream->seed));
  // Replaces the routine that `install_method` chose; a later installation sets `uniform` anew, so
  // none of the former method's lingers.
  if (method.uniform_native) stream->uniform = method.uniform_native;
  return stream->status;
}

rng_status rng_stream_seed(rng_stream* stream) {
  if (!stream) return RNG_ST_NULL_STREAM;
  const rng_method& method = *stream->method;
  // Picks the slot by word width; a narrow one gets the low 32 bits of the value.
  const auto set = [&](auto* narrow_slot, auto* wide_slot, uint64_t value) {
    return is_wide(method) ? wide_slot(stream->state, value)
                           : narrow_slot(stream->state, static_cast<uint32_t>(value));
  };

  if (has_seeds(method)) {
    set(method.seed_u32, method.seed_u64, stream->seed);
    rng_avoid_constant_sequence(method, stream->state);
  }
  if (has_keys(method)) set(method.key_u32, method.key_u64, stream->key);
  if (has_substreams(method)) {
    set(method.substream_u32, method.substream_u64,
        has_keys(method) ? stream->substream : pack_substream_and_key(*stream));
  }

  stream->draw_caches = EMPTY_CACHES;
  stream->normal_ready = 0;
  stream->seeded = 1;
  // The status is not reset here, so a problem from initialisation is returned again.
  return stream->status;
}

void rng_stream_fill_uniform(rng_stream* stream) {
  std::generate_n(stream->out, stream->count, [&] { return stream->uniform(stream->state); });
}

double rng_stream_normal(rng_stream* stream) {
  rng_noop(stream, 1);
  if (!stream->out) return next_normal(*stream);
  // Pairs carry over between calls: a count of 3 uses two pairs and leaves the fourth deviate for
  // the next call.
  std::generate_n(stream->out, stream->count, [&] { return next_normal(*stream); });
  return 0.0;
}
