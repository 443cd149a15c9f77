/*
 * Hashes bytes to 32 bits or 64-bit words to 64 bits, starting from a seed through which callers
 * can chain one hash into the next.
 */
#include "rng/murmur.h"

#include <bit>
#include <cstring>

uint32_t rng_murmur3_32(const void* key, int32_t length, uint32_t seed) {
  const auto scrambled = [key](int32_t offset, int32_t bytes) {
    // A tail of one to three bytes leaves the rest of k zero.
    uint32_t k = 0;
    std::memcpy(&k, static_cast<const char*>(key) + offset, bytes);
    return std::rotl(k * 0xCC9E2D51, 15) * 0x1B873593;
  };

  uint32_t h = seed;
  int32_t offset = 0;
  for (; length - offset >= 4; offset += 4) {
    h = std::rotl(h ^ scrambled(offset, 4), 13) * 5 + 0xE6546B64;
  }
  if (offset < length) h ^= scrambled(offset, length - offset);
  return fmix32(h ^ static_cast<uint32_t>(length));
}

uint64_t rng_murmur3_128w(const uint64_t* words, int32_t count, uint64_t seed) {
  constexpr uint64_t C1 = 0x87C37B91114253D5;
  constexpr uint64_t C2 = 0x4CF5AD432745937F;

  uint64_t h1 = seed;
  uint64_t h2 = seed;
  uint64_t length = 0;
  for (int64_t j = 0; j < count; j += 2) {
    const uint64_t k1 = words[j];
    // An odd count is padded with a hash of the seed: three words take two rounds, and length
    // becomes 32, not 24.
    const uint64_t k2 = j + 1 < count ? words[j + 1] : fmix64(seed);
    h1 ^= std::rotl(k1 * C1, 31) * C2;
    h1 = (std::rotl(h1, 27) + h2) * 5 + 0x52DCE729;
    h2 ^= std::rotl(k2 * C2, 33) * C1;
    h2 = (std::rotl(h2, 31) + h1) * 5 + 0x38495AB5;
    length += 16;
  }

  h1 ^= length;
  h2 ^= length;
  h1 += h2;
  h2 += h1;
  h1 = fmix64(h1);
  h2 = fmix64(h2);
  h1 += h2;
  h2 += h1;
  // Folds the two halves into one word.
  return h1 ^ h2;
}
