/*
 * Advances one word, a pair or a ring of words by shifts and exclusive-ors, then multiplies or
 * adds to form the output. Such a step turns a state of zeros into itself, so the seeding has to
 * avoid that state. The multi-word generators spread the seed over their array themselves, while
 * the one-word generator takes its seed as it comes and relies on `rng_xor64_avoid_constant`. The
 * rings also keep an index, which moves on one place per step.
 */
#include "rng/families/xorshift.h"

#include <array>

#include "rng/family.h"
#include "rng/murmur.h"

namespace {

/// The seed, then hashes of its successors, so that no seed gives a state of zeros.
template <size_t N>
void spread_seed(std::array<uint64_t, N>& s, uint64_t seed) {
  s[0] = seed;
  // fmix64 is a bijection that maps 0 to 0, so at most one word can be 0. Seed 0 clears only s[0],
  // and seed 2^64 - 1 only s[1].
  for (size_t k = 1; k < N; ++k) s[k] = fmix64(seed + k);
}

/// xorshift64* (Vigna 2016).
struct rng_xor64_state {
  uint64_t x;

  uint64_t next() {
    x ^= x >> 12;
    x ^= x << 25;
    x ^= x >> 27;
    // The product is output only; x keeps the unmultiplied value for the next step.
    return x * 0x2545F4914F6CDD1D;
  }
};

/// xorshift128+ (Vigna 2017), with the shifts of its first publication.
struct rng_xor128_state {
  std::array<uint64_t, 2> s;

  uint64_t next() {
    const uint64_t a = s[0] ^ s[0] << 23;
    const uint64_t b = s[1];
    s = {b, a ^ b ^ a >> 17 ^ b >> 26};
    // b has just become s[0], so this is the sum of both new words.
    return s[1] + b;
  }

  void seed(uint64_t seed) { spread_seed(s, seed); }
};

/// xorshift* on a ring of N words, with the shifts A, B and C (Vigna 2016).
template <int32_t N, int A, int B, int C, uint64_t Multiplier>
struct xorshift_ring {
  std::array<uint64_t, N> s;
  int32_t p;

  uint64_t next() {
    const uint64_t a = s[p];
    // The mask replaces a modulo only while N is a power of two: with N = 16, p = 15 wraps to 0.
    // The newest word is read into `a` before p moves on to the oldest, which the new word then
    // overwrites.
    p = (p + 1) & (N - 1);
    const uint64_t b = s[p] ^ s[p] << A;
    s[p] = b ^ a ^ b >> B ^ a >> C;
    return s[p] * Multiplier;
  }

  void seed(uint64_t seed) {
    spread_seed(s, seed);
    p = 0;
  }
};

using rng_xor1024_state = xorshift_ring<16, 31, 11, 30, 0x106689D45497FDB5>;
using rng_xor4096_state = xorshift_ring<64, 25, 3, 49, 0x74321163EEC4A005>;

/// xor4096i with its 64-bit parameters (Brent 2007): a xorshift ring plus a Weyl sequence.
struct rng_xorgens_state {
  static constexpr int32_t N = 64;
  static constexpr uint64_t WEYL = 0x61C8864680B583EB;

  std::array<uint64_t, N> x;
  uint64_t w;
  int32_t i;

  uint64_t next() {
    w += WEYL;
    return advance_ring() + (w ^ w >> 27);
  }

  void seed(uint64_t seed) {
    // Captures `seed` by reference, so each call carries on from the last.
    const auto stir = [&seed] {
      seed ^= seed << 10;
      seed ^= seed >> 15;
      seed ^= seed << 4;
      seed ^= seed >> 13;
      return seed;
    };

    for (int round = 0; round < 64; ++round) w = stir();
    // The Weyl term keeps the ring from being all zeros: with seed 0, stir() returns only 0, yet
    // the words become WEYL, 2 * WEYL and so on.
    for (uint64_t& word : x) {
      w += WEYL;
      word = stir() + w;
    }
    // advance_ring() moves i before using it, so the first step lands on x[0]. The 256 discarded
    // steps go round the ring four times and leave w alone.
    i = N - 1;
    for (int round = 0; round < 4 * N; ++round) advance_ring();
  }

  uint64_t advance_ring() {
    i = (i + 1) & (N - 1);
    uint64_t t = x[i];
    t ^= t << 33;
    t ^= t >> 26;
    // x[i] is the oldest word, written 64 steps ago; this one was written 53 steps ago.
    uint64_t v = x[(i + 11) & (N - 1)];
    v ^= v << 27;
    v ^= v >> 29;
    return x[i] = v ^ t;
  }
};

// The sizes cover the ring words without the index: 16 * 8 = 128 and 64 * 8 = 512.
constexpr rng_seed_bytes_op* rng_xor1024_seed_bytes = rng_seed_bytes<128>;
constexpr rng_seed_bytes_op* rng_xor4096_seed_bytes = rng_seed_bytes<512>;

struct rng_xor64 : rng_family<rng_xor64_state, rng_first_word_seeding64> {
  static constexpr rng_identity identity{"XOR64", "64-bit XORSHIFT64*", 8, rng_seed_bytes8};
};

struct rng_xor128 : rng_family<rng_xor128_state> {
  static constexpr rng_identity identity{"XOR128", "64-bit XORSHIFT128+", 16, rng_seed_bytes16};
};

struct rng_xor1024 : rng_family<rng_xor1024_state> {
  static constexpr rng_identity identity{"XOR1024", "64-bit XORSHIFT1024*", 128,
                                         rng_xor1024_seed_bytes};
};

struct rng_xor4096 : rng_family<rng_xor4096_state> {
  static constexpr rng_identity identity{"XOR4096", "64-bit XORSHIFT4096*", 512,
                                         rng_xor4096_seed_bytes};
};

struct rng_xorgens : rng_family<rng_xorgens_state> {
  static constexpr rng_identity identity{"XORGENS", "64-bit XORGENS*"};
};

}  // namespace

void rng_xor64_create(rng_method* method, uint64_t) { rng_create<rng_xor64>(*method); }
void rng_xor128_create(rng_method* method, uint64_t) { rng_create<rng_xor128>(*method); }
void rng_xor1024_create(rng_method* method, uint64_t) { rng_create<rng_xor1024>(*method); }
void rng_xor4096_create(rng_method* method, uint64_t) { rng_create<rng_xor4096>(*method); }
void rng_xorgens_create(rng_method* method, uint64_t) { rng_create<rng_xorgens>(*method); }

void rng_xor64_avoid_constant(void* state) {
  uint64_t& x = rng_state_at<rng_xor64_state>(state).x;
  if (x == 0) x = 1;
}
