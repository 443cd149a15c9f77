/*
 * Steps four generators whose output word is the new state itself, with no scrambling on the way
 * out. Each state record is paired with an identity, from which `rng_create` fills the method
 * record. A zero key or a fixed point would make the output constant, so the avoid_constant
 * functions patch the raw state. For the two subtract-key generators that has to happen before a
 * substream is set, because it overwrites the key.
 */
#include "rng/families/small_state.h"

#include "rng/family.h"
#include "rng/murmur.h"

namespace {

/// Subtracts a fixed key at each step. The key is the substream, and outlasts a seeding.
template <class Word>
struct subkey_state {
  static constexpr bool takes_zero_substream = true;

  Word x;
  Word key;

  // A key of 0 would repeat x for ever; an odd key takes x through all 2^W values.
  Word next() { return x -= key; }
  void set_substream(Word substream) { key = substream; }
};

using rng_subkey32_state = subkey_state<uint32_t>;
using rng_subkey64_state = subkey_state<uint64_t>;

constexpr uint32_t BELQOR_MODULUS = 0x7FFFFFFF;

/// A multiplicative congruential step (Lehmer 1951); returns the new `x` over the modulus.
double rng_belqor_step(uint32_t* x) {
  // 2^31 is 1 modulo 2^31 - 1, so the high bits fold onto the low ones.
  const uint64_t product = uint64_t{397204094} * *x;
  // For any 32-bit x the sum stays below twice the modulus, so one subtraction reduces it fully.
  // With x = 6, the product 2383224564 splits into 235740916 and 1, which gives 235740917.
  const auto folded = static_cast<uint32_t>((product & BELQOR_MODULUS) + (product >> 31));
  *x = folded >= BELQOR_MODULUS ? folded - BELQOR_MODULUS : folded;
  return *x / double{BELQOR_MODULUS};
}

struct rng_belqor_state {
  uint32_t x;

  uint32_t next() {
    rng_belqor_step(&x);
    return x;
  }

  double next_native() { return rng_belqor_step(&x); }
};

/// Iterates the MurmurHash3 finaliser.
struct rng_mh3_state {
  uint64_t s;

  uint64_t next() { return s = fmix64(s); }
};

struct rng_subkey32 : rng_family<rng_subkey32_state, rng_first_word_seeding32> {
  static constexpr rng_identity identity{"SUBKEY32", "32-bit Subtract Key", 4, rng_seed_bytes4};
};

struct rng_subkey64 : rng_family<rng_subkey64_state, rng_first_word_seeding64> {
  static constexpr rng_identity identity{"SUBKEY64", "64-bit Subtract Key", 8, rng_seed_bytes8};
};

struct rng_belqor : rng_family<rng_belqor_state, rng_first_word_seeding32> {
  // A reduced x is below 2^31, so `word_bits` comes out as 32 - 1 = 31.
  static constexpr rng_identity identity{.keyword = "BELQOR", .unused_word_bits = 1};
};

struct rng_mh3 : rng_family<rng_mh3_state, rng_first_word_seeding64> {
  static constexpr rng_identity identity{"MH3", "64-bit Murmur Hash 3", 8, rng_seed_bytes8};
};

}  // namespace

void rng_subkey32_create(rng_method* method, uint64_t) { rng_create<rng_subkey32>(*method); }
void rng_subkey64_create(rng_method* method, uint64_t) { rng_create<rng_subkey64>(*method); }
void rng_belqor_create(rng_method* method, uint64_t) { rng_create<rng_belqor>(*method); }
void rng_mh3_create(rng_method* method, uint64_t) { rng_create<rng_mh3>(*method); }

void rng_subkey32_avoid_constant(void* state) {
  rng_state_at<rng_subkey32_state>(state).key = 0x9E3779B9;
}

void rng_subkey64_avoid_constant(void* state) {
  rng_state_at<rng_subkey64_state>(state).key = 0x9E3779B97F4A7C15;
}

void rng_belqor_avoid_constant(void* state) {
  uint32_t& x = rng_state_at<rng_belqor_state>(state).x;
  // The multiples 0, 0x7FFFFFFF and 0xFFFFFFFE all fold to 0, which the step cannot leave.
  if (x % BELQOR_MODULUS == 0) x = 1;
}

void rng_mh3_avoid_constant(void* state) {
  uint64_t& s = rng_state_at<rng_mh3_state>(state).s;
  if (fmix64(s) == s) s = 1;
}
