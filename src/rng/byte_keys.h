// Seeding from a string of bytes. The key goes into the first bytes of the state and nothing else
// changes: a draw position outside that area stays where it was.
#pragma once

#include <cstdint>
#include <span>

#include "rng/records.h"

/// Fills `area` from the key as the RNG_BYTES_ flags ask, and returns an RNG_KEY_ code.
int32_t rng_fill_key_area(std::span<uint8_t> area, const uint8_t* key, int32_t length,
                          int32_t flags);

template <int32_t Size>
int32_t rng_seed_bytes(void* state, const uint8_t* key, int32_t length, int32_t flags) {
  return rng_fill_key_area({static_cast<uint8_t*>(state), Size}, key, length, flags);
}

inline constexpr rng_seed_bytes_op* rng_seed_bytes4 = rng_seed_bytes<4>;
inline constexpr rng_seed_bytes_op* rng_seed_bytes8 = rng_seed_bytes<8>;
inline constexpr rng_seed_bytes_op* rng_seed_bytes16 = rng_seed_bytes<16>;
