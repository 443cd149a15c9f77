// From a family to its generator record.
//
// A family is a state record and an identity. The state has `next()` and, where the family offers
// them, `seed()`, `set_substream()`, `set_key()`, `set_position()` and `next_native()`. From those
// `rng_family` derives a member for every slot, and `rng_create` the capability flags:
//
//   struct rng_example : rng_family<rng_example_state> {
//     static constexpr rng_identity identity{.keyword = "EXAMPLE", .description = "..."};
//   };
//   void rng_example_create(rng_method* method, uint64_t) { rng_create<rng_example>(*method); }
#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include "rng/byte_keys.h"
#include "rng/draws.h"
#include "rng/dump.h"
#include "rng/records.h"
#include "rng/report.h"
#include "rng/setters.h"
#include "rng/stubs.h"

/// What a family says of itself that its state does not show.
struct rng_identity {
  const char* keyword;
  const char* description = nullptr;
  int32_t key_bytes = 0;
  rng_seed_bytes_op* seed_bytes = rng_seed_bytes_unsupported;
  /// Bits that a word, and a substream, have less than the state's word type.
  int32_t unused_word_bits = 0;
  int32_t unused_substream_bits = 0;
  uint32_t extra_flags = 0;
};

template <class State, class Seeding = rng_own_seeding<State>>
struct rng_family : rng_variants<rng_words<State>>,
                    Seeding,
                    rng_substreams<State>,
                    rng_keys<State> {
  static_assert(sizeof(State) <= sizeof(rng_stream::state_store) && alignof(State) <= 8);

  using state_type = State;
  using word = rng_word_of<State>;

  static void dump32(void* state, int32_t count) { rng_dump32(bytes(state), count); }
  static void dump64(void* state, int32_t count) { rng_dump64(bytes(state), count); }

  static void position_u32(void* state, uint32_t position) {
    rng_state_at<State>(state).set_position(position);
  }
  static void position_u64(void* state, uint64_t position) {
    rng_state_at<State>(state).set_position(position);
  }

  [[gnu::flatten]] static double uniform_native(void* state) {
    return rng_state_at<State>(state).next_native();
  }

 private:
  static std::span<const std::byte> bytes(const void* state) {
    return {static_cast<const std::byte*>(state), sizeof(State)};
  }
};

/// The `state_size` member of a family.
template <class Family, int64_t Size = sizeof(typename Family::state_type)>
int64_t rng_state_size() {
  rng_report(HOST_LEVEL_INFO, RNG_MSG_STATE_SIZE, Family::identity.keyword, Size);
  return Size;
}

/// Clears the record, enters the identity, reports RNG_MSG_CREATED and puts stubs in the integer
/// setters and `substream_double`.
void rng_begin_method(rng_method& method, const rng_identity& identity);

template <class Family>
void rng_install_draws32(rng_method& method) {
  method.flags |= RNG_F_NATIVE32;
  method.uniform = method.u32_open = Family::u32_open;
  method.u32_mid = Family::u32_mid;
  method.u32_upper = Family::u32_upper;
  method.uniform_plain = method.u32_lower = Family::u32_lower;
  method.u32_round = Family::u32_round;
}

template <class Family>
void rng_install_draws64(rng_method& method) {
  method.flags |= RNG_F_NATIVE64;
  method.u53_open = Family::u53_open;
  method.u53_odd = Family::u53_odd;
  method.u53_upper = Family::u53_upper;
  method.u53_lower = Family::u53_lower;
  method.u53_round = Family::u53_round;
  method.uniform = method.u64_open = Family::u64_open;
  method.u64_odd = Family::u64_odd;
  method.u64_upper = Family::u64_upper;
  method.u64_lower = Family::u64_lower;
  method.uniform_plain = method.u64_closed = Family::u64_closed;
  method.u64_full = Family::u64_full;
}

/// Fills the record of a software generator.
template <class Family>
void rng_create(rng_method& method) {
  using State = typename Family::state_type;
  using limits = std::numeric_limits<typename Family::word>;
  constexpr bool wide = limits::digits == 64;

  rng_begin_method(method, Family::identity);
  method.flags |= RNG_F_STATEFUL | (wide ? RNG_F_SEED64 : RNG_F_SEED32);
  method.word_bits = limits::digits - Family::identity.unused_word_bits;
  method.max_seed = limits::max();
  method.state_size = rng_state_size<Family>;
  method.dump32 = Family::dump32;
  method.dump64 = Family::dump64;
  method.seed_u32 = Family::seed_u32;
  method.seed_u64 = Family::seed_u64;
  method.seed_double = Family::seed_double;
  method.next_u32 = Family::next_u32;
  method.next_u64 = Family::next_u64;

  if constexpr (wide) {
    rng_install_draws64<Family>(method);
  } else {
    rng_install_draws32<Family>(method);
  }
  if constexpr (requires { &State::next_native; }) {
    method.uniform_native = Family::uniform_native;
  }
  if constexpr (requires { &State::set_substream; }) {
    method.flags |= wide ? RNG_F_SUBSTREAM64 : RNG_F_SUBSTREAM32;
    method.max_substream = limits::max() >> Family::identity.unused_substream_bits;
    method.substream_u32 = Family::substream_u32;
    method.substream_u64 = Family::substream_u64;
    method.substream_double = Family::substream_double;
  }
  if constexpr (requires { &State::set_key; }) {
    method.flags |= wide ? RNG_F_KEY64 : RNG_F_KEY32;
    method.key_u32 = Family::key_u32;
    method.key_u64 = Family::key_u64;
  }
  if constexpr (requires { &State::set_position; }) {
    method.flags |= wide ? RNG_F_POSITION64 : RNG_F_POSITION32;
    if constexpr (wide) {
      method.position_u64 = Family::position_u64;
    } else {
      method.position_u32 = Family::position_u32;
    }
  }
}
