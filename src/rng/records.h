// The generator record and the random stream. A host may hand in a stream, so the layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/records.h"
#include "rng/status.h"

/// Capability bits of `rng_method::flags`.
enum rng_capability : uint32_t {
  RNG_F_DESCRIBED = 0x0001,
  RNG_F_STATEFUL = 0x0002,
  RNG_F_BYTE_KEY = 0x0004,
  RNG_F_SEED32 = 0x0008,
  RNG_F_SEED64 = 0x0010,
  RNG_F_SUBSTREAM32 = 0x0020,
  RNG_F_SUBSTREAM64 = 0x0040,
  RNG_F_KEY32 = 0x0080,
  RNG_F_KEY64 = 0x0100,
  RNG_F_POSITION32 = 0x0200,
  RNG_F_POSITION64 = 0x0400,
  RNG_F_NATIVE32 = 0x0800,
  RNG_F_NATIVE64 = 0x1000,
  /// Set by RDRAND and the 32-bit Mersenne Twisters; nothing reads it.
  RNG_F_RESERVED = 0x2000,
};

/// Results of the seed, substream and key slots.
inline constexpr int32_t RNG_SET_NOTHING = 0;     ///< no substream was given, or no such operation
inline constexpr int32_t RNG_SET_CONVERTED = 1;   ///< given as a double or in the other width
inline constexpr int32_t RNG_SET_SAME_WIDTH = 2;  ///< given in the method's own width

/// Flags of `seed_bytes`: what to do with a key that is shorter than the key area.
inline constexpr int32_t RNG_BYTES_KEEP_REST = 0x1;
inline constexpr int32_t RNG_BYTES_REPEAT = 0x2;

/// Results of `seed_bytes`.
inline constexpr int32_t RNG_KEY_UNSUPPORTED = -1;
inline constexpr int32_t RNG_KEY_NONE = 0;      ///< no byte was given
inline constexpr int32_t RNG_KEY_PARTIAL = 1;   ///< the rest of the area was kept
inline constexpr int32_t RNG_KEY_FULL = 2;      ///< the key filled the area
inline constexpr int32_t RNG_KEY_REPEATED = 3;  ///< copies of the key fill the area
inline constexpr int32_t RNG_KEY_SPREAD = 4;    ///< the rest of the area was hashed from the key

using rng_draw_op = double(void* state);
using rng_seed_bytes_op = int32_t(void* state, const uint8_t* key, int32_t length, int32_t flags);

/// One generator method. Its operations take the stream's state area, never fail and take no
/// locks. A setter that the method lacks holds a stub; any other slot that it lacks is null.
struct rng_method {
  int32_t keyword_cap;
  int32_t description_cap;
  char keyword[16];
  char description[64];
  char16_t keyword_w[16];
  /// Size of the area at the start of the state that `seed_bytes` fills.
  int64_t key_bytes;
  int32_t key_bits;
  /// Width of the native word. Above 32, the stream uses the 64-bit setters.
  int32_t word_bits;
  uint32_t flags;
  uint64_t max_seed;
  uint64_t max_substream;

  int64_t (*state_size)();
  /// Print the first `count` words of the state on the message sink.
  void (*dump32)(void* state, int32_t count);
  void (*dump64)(void* state, int32_t count);

  rng_seed_bytes_op* seed_bytes;
  /// A seed of 0 asks for a fresh one.
  int32_t (*seed_u32)(void* state, uint32_t seed);
  int32_t (*seed_u64)(void* state, uint64_t seed);
  int32_t (*seed_double)(void* state, double seed);
  /// A substream or key of 0 changes nothing.
  int32_t (*substream_u32)(void* state, uint32_t substream);
  int32_t (*substream_u64)(void* state, uint64_t substream);
  int32_t (*substream_double)(void* state, double substream);
  int32_t (*key_u32)(void* state, uint32_t key);
  int32_t (*key_u64)(void* state, uint64_t key);
  /// Jump to a word of a counter-based method's output.
  void (*position_u32)(void* state, uint32_t position);
  void (*position_u64)(void* state, uint64_t position);

  uint32_t (*next_u32)(void* state);
  uint64_t (*next_u64)(void* state);

  /// The default deviate, in (0,1).
  rng_draw_op* uniform;
  /// The method's traditional deviate; where there is one, the stream draws with it.
  rng_draw_op* uniform_native;
  /// One word scaled, with no redraw.
  rng_draw_op* uniform_plain;

  // Deviates of 32 bits, of 53 bits, and of 64 bits rounded once.
  rng_draw_op* u32_open;    ///< (0,1)
  rng_draw_op* u32_mid;     ///< (0,1)
  rng_draw_op* u32_upper;   ///< (0,1]
  rng_draw_op* u32_lower;   ///< [0,1)
  rng_draw_op* u32_round;   ///< [0,1]
  rng_draw_op* u53_open;    ///< (0,1)
  rng_draw_op* u53_odd;     ///< (0,1)
  rng_draw_op* u53_upper;   ///< (0,1]
  rng_draw_op* u53_lower;   ///< [0,1)
  rng_draw_op* u53_round;   ///< [0,1]
  rng_draw_op* u64_open;    ///< (0,1)
  rng_draw_op* u64_odd;     ///< (0,1)
  rng_draw_op* u64_upper;   ///< (0,1]
  rng_draw_op* u64_lower;   ///< [0,1)
  rng_draw_op* u64_closed;  ///< [0,1]
  rng_draw_op* u64_full;    ///< (0,1], with 53 random bits however small it is
};
static_assert(sizeof(rng_method) == 440 && offsetof(rng_method, keyword) == 8 &&
              offsetof(rng_method, description) == 24 && offsetof(rng_method, keyword_w) == 88 &&
              offsetof(rng_method, key_bytes) == 120 && offsetof(rng_method, word_bits) == 132 &&
              offsetof(rng_method, flags) == 136 && offsetof(rng_method, max_seed) == 144 &&
              offsetof(rng_method, state_size) == 160 && offsetof(rng_method, seed_bytes) == 184 &&
              offsetof(rng_method, next_u32) == 272 && offsetof(rng_method, uniform) == 288 &&
              offsetof(rng_method, u32_open) == 312 && offsetof(rng_method, u53_open) == 352 &&
              offsetof(rng_method, u64_open) == 392);

/// Bits of `rng_stream::flags`.
inline constexpr uint64_t RNG_SF_WIDE_NAME = 0x1;  ///< `method_name` is UTF-16
inline constexpr uint64_t RNG_SF_ANNOUNCED = 0x2;  ///< the installed method has been announced
inline constexpr uint64_t RNG_SF_ANNOUNCE = 0x4;   ///< a method was installed by name

/// Room for draws that this image does not offer. Seeding marks them empty; nothing reads them.
struct rng_draw_caches {
  double first;
  double second;
  uint32_t word;
  uint8_t flag;
  double third;
};
static_assert(sizeof(rng_draw_caches) == 32 && offsetof(rng_draw_caches, word) == 16 &&
              offsetof(rng_draw_caches, third) == 24);

/// A generator with its state, in one block. It points into itself, so it cannot be copied.
struct rng_stream {
  uint64_t marker_head;
  char16_t method_keyword[16];
  /// 0 stands for none, in all three.
  uint64_t seed;
  uint64_t substream;
  uint64_t key;
  uint64_t flags;
  /// While `out` is set, a draw writes `count` deviates there and returns 0.0.
  uint64_t count;
  double* out;
  rng_status status;
  uint8_t seeded;
  int64_t state_size;
  void* state;
  void* state_b;
  void* state_c;
  /// Every draw is `uniform(state)`.
  rng_draw_op* uniform;
  rng_method* method;
  host_log* log;
  rng_draw_caches draw_caches;
  /// Whether `normal_cache` holds the second deviate of a pair, not yet handed out.
  uint8_t normal_ready;
  double normal_cache;
  uint64_t seed_copy;
  uint32_t seed_hash;
  uint64_t marker_tail;
  /// The method to install next; once it is installed, the keyword in its record.
  const void* method_name;
  /// Where not 0 or missing, these replace `seed` and `substream` at initialisation.
  double seed_request;
  double substream_request;
  rng_method method_store;
  alignas(8) std::byte state_store[2512];
};
static_assert(sizeof(rng_stream) == 3200 && offsetof(rng_stream, method_keyword) == 8 &&
              offsetof(rng_stream, seed) == 40 && offsetof(rng_stream, count) == 72 &&
              offsetof(rng_stream, out) == 80 && offsetof(rng_stream, status) == 88 &&
              offsetof(rng_stream, seeded) == 92 && offsetof(rng_stream, state) == 104 &&
              offsetof(rng_stream, uniform) == 128 && offsetof(rng_stream, method) == 136 &&
              offsetof(rng_stream, draw_caches) == 152 &&
              offsetof(rng_stream, normal_ready) == 184 &&
              offsetof(rng_stream, normal_cache) == 192 && offsetof(rng_stream, seed_hash) == 208 &&
              offsetof(rng_stream, method_name) == 224 &&
              offsetof(rng_stream, method_store) == 248 &&
              offsetof(rng_stream, state_store) == 688);
