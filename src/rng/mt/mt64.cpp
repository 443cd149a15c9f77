// MT19937-64 (Nishimura 2000).

#include <array>

#include "rng/family.h"
#include "rng/mt/block.h"
#include "rng/mt/twisters.h"
#include "rng/murmur.h"

namespace {

struct rng_mt64_state {
  static constexpr int32_t N = 312;

  std::array<uint64_t, N> mt;
  /// The next word to hand out; at N the block is used up.
  int32_t index;

  uint64_t next() {
    // Seeding leaves index at N, so the first call regenerates and the filled block is never
    // handed out directly.
    if (index >= N) [[unlikely]] {
      rng_mt_regenerate<156>(mt, uint64_t{0xB5026F5AA96619E9});
      index = 0;
    }
    // Tempering works on a copy, because the recurrence needs the raw words.
    uint64_t x = mt[index++];
    x ^= x >> 29 & 0x5555555555555555;
    x ^= x << 17 & 0x71D67FFFEDA60000;
    x ^= x << 37 & 0xFFF7EEE000000000;
    return x ^ x >> 43;
  }

  void seed(uint64_t seed) {
    rng_mt_fill(mt, seed, uint64_t{6364136223846793005});
    index = N;
  }

  void set_substream(uint64_t substream) { rehash(RNG_MT_SUBSTREAM_TAG, substream); }
  void set_key(uint64_t key) { rehash(RNG_MT_KEY_TAG, key); }

  void rehash(uint64_t tag, uint64_t value) {
    for (uint64_t i = 0; i < N; ++i) {
      const uint64_t key[] = {i, tag, value};
      // The old word is the hash seed, so a substream and a key both leave their mark, and their
      // order matters. A later seeding wipes out both. The index stays put: in mid-block, the
      // remaining rehashed words are handed out before the next regeneration.
      mt[i] = rng_murmur3_128w(key, std::size(key), mt[i]);
    }
  }
};
// 312 * 8 = 2496 bytes of block and 4 of index, padded to a multiple of 8.
static_assert(sizeof(rng_mt64_state) == 2504);

struct rng_mt64 : rng_family<rng_mt64_state> {
  static constexpr rng_identity identity{.keyword = "MT64",
                                         .description = "64-bit Mersenne Twister",
                                         .key_bytes = RNG_MT_BLOCK_BYTES,
                                         .seed_bytes = rng_mt_seed_bytes};
};

}  // namespace

void rng_mt64_create(rng_method* method, uint64_t) { rng_create<rng_mt64>(*method); }
