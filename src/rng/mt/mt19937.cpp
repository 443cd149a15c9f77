// MT19937 (Matsumoto and Nishimura 1998), with its zero words left out.

#include <array>

#include "rng/family.h"
#include "rng/mt/block.h"
#include "rng/mt/twisters.h"
#include "rng/murmur.h"

namespace {

struct rng_mt19937_state {
  static constexpr int32_t N = 624;

  std::array<uint32_t, N> mt;
  /// The next word to hand out; at N the block is used up.
  int32_t index;

  /// Never 0, unless all is lost: N zeros in a row are a whole state of zeros, which stays so.
  uint32_t next() {
    for (int32_t zeros = 0; zeros < N; ++zeros) {
      if (index >= N) [[unlikely]] {
        rng_mt_regenerate<397>(mt, uint32_t{0x9908B0DF});
        index = 0;
      }
      if (const uint32_t y = mt[index++]; y != 0) [[likely]]
        return temper(y);
    }
    return 0;
  }

  /// Scaled by the largest double below 2^-32.
  double next_native() { return next() * 0x1.FFFFFFFFFFFFFp-33; }

  void set_substream(uint32_t substream) { rehash(RNG_MT_SUBSTREAM_TAG, substream); }
  void set_key(uint32_t key) { rehash(RNG_MT_KEY_TAG, key); }

  static uint32_t temper(uint32_t y) {
    y ^= y >> 11;
    y ^= y << 7 & 0x9D2C5680;
    y ^= y << 15 & 0xEFC60000;
    return y ^ y >> 18;
  }

  void rehash(uint32_t tag, uint32_t value) {
    for (uint32_t i = 0; i < N; ++i) {
      const uint32_t key[] = {i, tag, value};
      mt[i] = rng_murmur3_32(key, sizeof key, mt[i]);
    }
  }
};
static_assert(sizeof(rng_mt19937_state) == 2500);

void seed_1998(void* state, uint32_t seed) {
  auto& [mt, index] = rng_state_at<rng_mt19937_state>(state);
  for (uint32_t& word : mt) {
    word = seed;
    seed *= 69069;
  }
  index = rng_mt19937_state::N;
}

void seed_2002(void* state, uint32_t seed) {
  auto& [mt, index] = rng_state_at<rng_mt19937_state>(state);
  rng_mt_fill(mt, seed, uint32_t{1812433253});
  index = rng_mt19937_state::N;
}

/// The seeding of 1998 keeps the seed's trailing zero bits in every word, so it is used only where
/// they are few.
void seed_hybrid(void* state, uint32_t seed) {
  if ((seed & 0x1FFF) != 0) {
    seed_1998(state, seed);
  } else {
    seed_2002(state, seed);
  }
}

// The three kinds differ only in their seeding, and so share these members.
constexpr auto rng_mt19937_substream_u32 = rng_substreams<rng_mt19937_state>::substream_u32;
constexpr auto rng_mt19937_substream_u64 = rng_substreams<rng_mt19937_state>::substream_u64;
constexpr auto rng_mt19937_key_u32 = rng_keys<rng_mt19937_state>::key_u32;
constexpr auto rng_mt19937_key_u64 = rng_keys<rng_mt19937_state>::key_u64;
constexpr auto rng_mt19937_next_u32 = rng_words<rng_mt19937_state>::next_u32;
constexpr auto rng_mt19937_next_u64 = rng_words<rng_mt19937_state>::next_u64;

template <void (*Seed)(void*, uint32_t)>
struct rng_mt19937 : rng_family<rng_mt19937_state, rng_seeding<uint32_t, Seed>> {
  static constexpr auto substream_u32 = rng_mt19937_substream_u32;
  static constexpr auto substream_u64 = rng_mt19937_substream_u64;
  static constexpr auto key_u32 = rng_mt19937_key_u32;
  static constexpr auto key_u64 = rng_mt19937_key_u64;
  static constexpr auto next_u32 = rng_mt19937_next_u32;
  static constexpr auto next_u64 = rng_mt19937_next_u64;
};

constexpr rng_identity kind(const char* keyword, const char* description) {
  return {.keyword = keyword,
          .description = description,
          .key_bytes = RNG_MT_BLOCK_BYTES,
          .seed_bytes = rng_mt_seed_bytes,
          .extra_flags = RNG_F_RESERVED};
}

struct rng_mt1998 : rng_mt19937<seed_1998> {
  static constexpr rng_identity identity = kind("MT1998", "1998 32-bit Mersenne Twister");
};

struct rng_mt32 : rng_mt19937<seed_2002> {
  static constexpr rng_identity identity = kind("MT32", "2002 32-bit Mersenne Twister");
};

struct rng_mthybrid : rng_mt19937<seed_hybrid> {
  static constexpr rng_identity identity =
      kind("MTHYBRID", "Hybrid 1998/2002 32-bit Mersenne Twister");
};

}  // namespace

void rng_mt1998_create(rng_method* method, uint64_t) { rng_create<rng_mt1998>(*method); }
void rng_mt32_create(rng_method* method, uint64_t) { rng_create<rng_mt32>(*method); }
void rng_mthybrid_create(rng_method* method, uint64_t) { rng_create<rng_mthybrid>(*method); }

void rng_mt1998_avoid_constant(void* state) {
  if (rng_state_at<rng_mt19937_state>(state).mt[0] == 0) seed_1998(state, 1);
}
