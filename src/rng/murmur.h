// MurmurHash3 (Appleby 2011), which spreads seeds, substreams and keys over a generator's state.
#pragma once

#include <cstdint>

/// The finalisers: bijections that leave 0 at 0.
constexpr uint64_t fmix64(uint64_t k) {
  k = (k ^ k >> 33) * 0xFF51AFD7ED558CCD;
  k = (k ^ k >> 33) * 0xC4CEB9FE1A85EC53;
  return k ^ k >> 33;
}

constexpr uint32_t fmix32(uint32_t h) {
  h = (h ^ h >> 16) * 0x85EBCA6B;
  h = (h ^ h >> 13) * 0xC2B2AE35;
  return h ^ h >> 16;
}

/// The finaliser of the word's own width.
constexpr uint64_t fmix(uint64_t word) { return fmix64(word); }
constexpr uint32_t fmix(uint32_t word) { return fmix32(word); }

/// MurmurHash3_x86_32 of `length` bytes.
uint32_t rng_murmur3_32(const void* key, int32_t length, uint32_t seed);

/// MurmurHash3_x64_128 of `count` words, with its two halves folded by XOR. Unlike the published
/// hash it takes a 64-bit seed, and pads an odd count to a whole block with fmix64(seed). Rehashed
/// generator states depend on both.
uint64_t rng_murmur3_128w(const uint64_t* words, int32_t count, uint64_t seed);
