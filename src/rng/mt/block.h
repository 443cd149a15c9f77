// What the 32-bit and the 64-bit Twister do alike to their block of words (Matsumoto and Nishimura
// 1998, Nishimura 2000).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "rng/byte_keys.h"

inline constexpr int32_t RNG_MT_BLOCK_BYTES = 2496;
inline constexpr rng_seed_bytes_op* rng_mt_seed_bytes = rng_seed_bytes<RNG_MT_BLOCK_BYTES>;

/// Tags that keep a substream and a key of the same value from rehashing a block alike.
inline constexpr uint32_t RNG_MT_SUBSTREAM_TAG = 15;
inline constexpr uint32_t RNG_MT_KEY_TAG = 255;

/// Replaces the block by the next N words of the recurrence.
template <size_t Middle, class Word, size_t N>
void rng_mt_regenerate(std::array<Word, N>& mt, Word matrix) {
  const auto twist = [&](size_t i, size_t next, size_t middle) {
    constexpr Word LOWER = 0x7FFFFFFF;
    const Word y = (mt[i] & ~LOWER) | (mt[next] & LOWER);
    mt[i] = mt[middle] ^ y >> 1 ^ (matrix & (0 - (y & 1)));
  };

  // Three stretches in place of indices modulo N, so that the loops vectorise.
  for (size_t i = 0; i < N - Middle; ++i) twist(i, i + 1, i + Middle);
  for (size_t i = N - Middle; i < N - 1; ++i) twist(i, i + 1, i + Middle - N);
  twist(N - 1, 0, Middle - 1);
}

/// The seeding of 2002, in which the high bits of the seed reach the low bits of the block.
template <class Word, size_t N>
void rng_mt_fill(std::array<Word, N>& mt, Word seed, Word multiplier) {
  constexpr int SHIFT = std::numeric_limits<Word>::digits - 2;
  mt[0] = seed;
  for (Word i = 1; i < N; ++i) mt[i] = multiplier * (mt[i - 1] ^ mt[i - 1] >> SHIFT) + i;
}
