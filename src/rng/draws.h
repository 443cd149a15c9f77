// The members that draw: words of either width, and the sixteen ways from words to a double.
// All are flattened, so that each holds the family's step and a draw is a single call.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

/// The native word of a state: what its `next()` gives.
template <class State>
using rng_word_of = decltype(std::declval<State>().next());

template <class State>
State& rng_state_at(void* state) {
  return *static_cast<State*>(state);
}

/// Words of both widths from a state that has one.
template <class State>
struct rng_words {
  static constexpr bool is_wide = sizeof(rng_word_of<State>) == 8;

  [[gnu::flatten]] static uint32_t next_u32(void* state) {
    return static_cast<uint32_t>(rng_state_at<State>(state).next() >> (is_wide ? 32 : 0));
  }

  [[gnu::flatten]] static uint64_t next_u64(void* state) {
    const uint64_t first = rng_state_at<State>(state).next();
    return is_wide ? first : first << 32 | rng_state_at<State>(state).next();
  }
};

/// The uniform variants over the `next_u32` and `next_u64` of `Words`. rng/records.h lists their
/// intervals. An open variant gives 0.0 only after 99 unusable words in a row.
template <class Words>
struct rng_variants : Words {
  using Words::next_u32;
  using Words::next_u64;

  [[gnu::flatten]] static double u32_open(void* state) { return redraw<u32_lower>(state); }
  [[gnu::flatten]] static double u32_mid(void* state) { return (next_u32(state) + 0.5) * 0x1p-32; }
  [[gnu::flatten]] static double u32_upper(void* state) {
    return (next_u32(state) + 1.0) * 0x1p-32;
  }
  [[gnu::flatten]] static double u32_lower(void* state) { return next_u32(state) * 0x1p-32; }
  [[gnu::flatten]] static double u32_round(void* state) {
    return exact(up_to_even(next_u32(state))) * 0x1p-32;
  }

  [[gnu::flatten]] static double u53_open(void* state) { return redraw<u53_lower>(state); }
  [[gnu::flatten]] static double u53_odd(void* state) { return exact(top53(state) | 1) * 0x1p-53; }
  [[gnu::flatten]] static double u53_upper(void* state) {
    return exact(top53(state) + 1) * 0x1p-53;
  }
  [[gnu::flatten]] static double u53_lower(void* state) { return exact(top53(state)) * 0x1p-53; }
  [[gnu::flatten]] static double u53_round(void* state) {
    return exact(up_to_even(top53(state))) * 0x1p-53;
  }

  [[gnu::flatten]] static double u64_open(void* state) { return redraw<u64_closed>(state); }
  [[gnu::flatten]] static double u64_odd(void* state) { return below_one(next_u64(state) | 1); }
  [[gnu::flatten]] static double u64_upper(void* state) {
    return rounded(next_u64(state), 1) * 0x1p-64;
  }
  [[gnu::flatten]] static double u64_lower(void* state) { return below_one(next_u64(state)); }
  [[gnu::flatten]] static double u64_closed(void* state) {
    return rounded(next_u64(state)) * 0x1p-64;
  }

  /// Reads the words as one endless binary fraction, and takes 64 bits from its first 1.
  [[gnu::flatten]] static double u64_full(void* state) {
    int exponent = -64;
    uint64_t x = 0;
    while ((x = next_u64(state)) == 0) {
      exponent -= 64;
      if (exponent < -1074) return 0.0;
    }
    if (const int zeros = std::countl_zero(x); zeros > 0) {
      x = x << zeros | next_u64(state) >> (64 - zeros);
      exponent -= zeros;
    }
    // The low bit stands for the rest of the fraction, which rules out a tie.
    return std::ldexp(rounded(x | 1), exponent);
  }

 private:
  static constexpr int MAX_DRAWS = 99;
  /// The least word that comes to 1.0 when scaled.
  static constexpr uint64_t ROUNDS_TO_ONE = UINT64_MAX - 1023;

  template <double (*Draw)(void*)>
  static double redraw(void* state) {
    for (int draws = 0; draws < MAX_DRAWS; ++draws) {
      if (const double u = Draw(state); u > 0 && u < 1) return u;
    }
    return 0.0;
  }

  static uint64_t top53(void* state) { return next_u64(state) >> 11; }
  static uint64_t up_to_even(uint64_t m) { return m + (m & 1); }
  /// For values up to 2^53. The signed conversion is a single instruction.
  static double exact(uint64_t m) { return static_cast<double>(static_cast<int64_t>(m)); }

  /// x + carry without wrapping. Both halves are exact, so only their sum rounds; and unlike a
  /// cast this does not branch on the top bit, which no processor could predict.
  static double rounded(uint64_t x, uint64_t carry = 0) {
    return exact(x >> 32) * 0x1p32 + exact((x & UINT32_MAX) + carry);
  }

  /// A word that would give 1.0 has its ten low bits taken instead.
  static double below_one(uint64_t x) {
    return rounded(x >= ROUNDS_TO_ONE ? x << 54 : x) * 0x1p-64;
  }
};
