// The members that set a seed, a substream or a key. Each brings its argument to the family's
// width and returns an RNG_SET_ code; what a value does to the state is the family's own.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>

#include "host/missing.h"
#include "rng/draws.h"
#include "rng/records.h"
#include "rng/seeds.h"

template <class Word, class Given>
inline constexpr int32_t rng_width_code =
    std::same_as<Word, Given> ? RNG_SET_SAME_WIDTH : RNG_SET_CONVERTED;

/// The seed slots of a family whose state is set from a word by `Seed`.
template <class Word, void (*Seed)(void* state, Word seed)>
struct rng_seeding {
  static int32_t seed_u32(void* state, uint32_t seed) {
    Seed(state, seed == 0 ? fresh() : seed);
    return rng_width_code<Word, uint32_t>;
  }

  static int32_t seed_u64(void* state, uint64_t seed) {
    const auto folded = static_cast<Word>(sizeof(Word) == 8 ? seed : seed ^ seed >> 32);
    Seed(state, seed == 0 ? fresh() : folded);
    return rng_width_code<Word, uint64_t>;
  }

  static int32_t seed_double(void* state, double seed) {
    const double whole = rng_seed_from_double(seed, std::numeric_limits<Word>::max());
    Seed(state, whole == 0 ? fresh() : static_cast<Word>(whole));
    return RNG_SET_CONVERTED;
  }

 private:
  static Word fresh() {
    return static_cast<Word>(sizeof(Word) == 8 ? rng_seed_source64() : rng_seed_source32());
  }
};

template <class State>
void rng_seed_state(void* state, rng_word_of<State> seed) {
  rng_state_at<State>(state).seed(seed);
}

/// The seed slots of a state that has a `seed()`.
template <class State>
using rng_own_seeding = rng_seeding<rng_word_of<State>, rng_seed_state<State>>;

template <class Word>
void rng_store_first_word(void* state, Word seed) {
  std::memcpy(state, &seed, sizeof seed);
}

// The seed members shared by the families whose seed simply becomes the first word of the state,
// named for what they are given and for the width of that word.
inline constexpr auto rng_seed_u32_u32 = rng_seeding<uint32_t, rng_store_first_word>::seed_u32;
inline constexpr auto rng_seed_u64_u32 = rng_seeding<uint32_t, rng_store_first_word>::seed_u64;
inline constexpr auto rng_seed_double_u32 =
    rng_seeding<uint32_t, rng_store_first_word>::seed_double;
inline constexpr auto rng_seed_u32_u64 = rng_seeding<uint64_t, rng_store_first_word>::seed_u32;
inline constexpr auto rng_seed_u64_u64 = rng_seeding<uint64_t, rng_store_first_word>::seed_u64;
inline constexpr auto rng_seed_double_u64 =
    rng_seeding<uint64_t, rng_store_first_word>::seed_double;

struct rng_first_word_seeding32 {
  static constexpr auto seed_u32 = rng_seed_u32_u32;
  static constexpr auto seed_u64 = rng_seed_u64_u32;
  static constexpr auto seed_double = rng_seed_double_u32;
};

struct rng_first_word_seeding64 {
  static constexpr auto seed_u32 = rng_seed_u32_u64;
  static constexpr auto seed_u64 = rng_seed_u64_u64;
  static constexpr auto seed_double = rng_seed_double_u64;
};

/// The substream slots of a state that has a `set_substream()`. That is not called with a value
/// that has narrowed to 0, unless the state declares `takes_zero_substream`.
template <class State>
struct rng_substreams {
  static int32_t substream_u32(void* state, uint32_t substream) {
    return from_integer(state, substream);
  }

  static int32_t substream_u64(void* state, uint64_t substream) {
    return from_integer(state, substream);
  }

  static int32_t substream_double(void* state, double substream) {
    if (host_is_missing(substream) || substream == 0) return RNG_SET_NOTHING;
    if (std::isfinite(substream)) apply(state, rng_wrap_to_u64(substream));
    return RNG_SET_CONVERTED;
  }

 private:
  template <class Given>
  static int32_t from_integer(void* state, Given substream) {
    if (substream == 0) return RNG_SET_NOTHING;
    apply(state, substream);
    return rng_width_code<rng_word_of<State>, Given>;
  }

  static void apply(void* state, uint64_t substream) {
    constexpr bool takes_zero = requires { State::takes_zero_substream; };
    const auto word = static_cast<rng_word_of<State>>(substream);
    if (word != 0 || takes_zero) rng_state_at<State>(state).set_substream(word);
  }
};

/// The key slots of a state that has a `set_key()`, which is never called with 0.
template <class State>
struct rng_keys {
  static int32_t key_u32(void* state, uint32_t key) { return from_integer(state, key); }
  static int32_t key_u64(void* state, uint64_t key) { return from_integer(state, key); }

 private:
  template <class Given>
  static int32_t from_integer(void* state, Given key) {
    const auto word = static_cast<rng_word_of<State>>(key);
    if (word != 0) rng_state_at<State>(state).set_key(word);
    return rng_width_code<rng_word_of<State>, Given>;
  }
};
