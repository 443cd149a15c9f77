// Threefry with 20 rounds (Salmon, Moraes, Dror and Shaw 2011), run over a counter.

#include "rng/families/threefry.h"

#include <array>
#include <bit>

#include "rng/family.h"
#include "rng/murmur.h"

namespace {

template <class Word, size_t N>
using block = std::array<Word, N>;

/// For each round of eight, the rotation of each pair of words.
template <size_t N>
using rotation_table = std::array<std::array<int, N / 2>, 8>;

template <class Word, size_t N>
block<Word, N> threefry(block<Word, N> x, const block<Word, N>& key,
                        const rotation_table<N>& rotations) {
  // The 32-bit parity constant is the high half of the 64-bit one.
  constexpr auto PARITY = static_cast<Word>(0x1BD11BDAA9FC1A22 >> (64 - 8 * sizeof(Word)));
  block<Word, N + 1> schedule{};
  schedule[N] = PARITY;
  for (size_t i = 0; i < N; ++i) {
    schedule[i] = key[i];
    schedule[N] ^= key[i];
  }

  const auto inject_key = [&](Word injection) {
    for (size_t i = 0; i < N; ++i) x[i] += schedule[(injection + i) % (N + 1)];
    x[N - 1] += injection;
  };

  inject_key(0);
#pragma GCC unroll 20
  for (Word round = 0; round < 20; ++round) {
    for (size_t pair = 0; pair < N / 2; ++pair) {
      // With four words, the pairs swap partners in odd rounds.
      Word& a = x[2 * pair];
      Word& b = x[(2 * (pair + round) + 1) % N];
      a += b;
      b = std::rotl(b, rotations[round % 8][pair]) ^ a;
    }
    if (round % 4 == 3) inject_key(round / 4 + 1);
  }
  return x;
}

block<uint64_t, 2> rng_fry2x64_block(const block<uint64_t, 2>& ctr, const block<uint64_t, 2>& key) {
  return threefry(ctr, key, {{{16}, {42}, {12}, {31}, {16}, {32}, {24}, {21}}});
}

block<uint32_t, 2> rng_fry2x32_block(const block<uint32_t, 2>& ctr, const block<uint32_t, 2>& key) {
  return threefry(ctr, key, {{{13}, {15}, {26}, {6}, {17}, {29}, {16}, {24}}});
}

block<uint64_t, 4> rng_fry4x64_block(const block<uint64_t, 4>& ctr, const block<uint64_t, 4>& key) {
  return threefry(
      ctr, key, {{{14, 16}, {52, 57}, {23, 40}, {5, 37}, {25, 33}, {46, 12}, {58, 22}, {32, 32}}});
}

/// Turns a block function into a generator. `State` has four fields: the counter (least
/// significant word first), the key, the output block, and the index of the next word in it. At
/// index 0 the block has yet to be computed; otherwise it is used up first, whatever has happened
/// to the counter or the key since.
template <class State, class Word, size_t N, auto Block>
struct counter_mode {
  Word next() {
    auto& [ctr, key, out, index] = self();
    if (index == 0) out = Block(ctr, key);
    const Word word = out[index];
    if (++index == N) {
      index = 0;
      for (Word& digit : ctr) {
        if (++digit != 0) break;
      }
    }
    return word;
  }

  void seed(Word seed) {
    auto& [ctr, key, out, index] = self();
    key[0] = seed;
    for (Word i = 1; i < N; ++i) key[i] = fmix(seed + i);
    ctr = {1};
    out = {};
    index = 0;
  }

  void set_substream(Word substream) { self().key[1] ^= fmix(substream); }

  /// The position counts words along the lowest counter word.
  void set_position(Word position) {
    auto& [ctr, key, out, index] = self();
    ctr[0] = position / Word{N};
    index = position % Word{N};
    if (index != 0) out = Block(ctr, key);
  }

 private:
  State& self() { return static_cast<State&>(*this); }
};

template <class Word, auto Block>
struct two_word_state : counter_mode<two_word_state<Word, Block>, Word, 2, Block> {
  block<Word, 2> ctr;
  block<Word, 2> key;
  block<Word, 2> out;
  Word index;

  /// Both key words are taken, so a key gets a range of counters of its own instead.
  void set_key(Word value) { ctr[1] = fmix(value); }
};

using rng_fry2x64_state = two_word_state<uint64_t, rng_fry2x64_block>;
using rng_fry2x32_state = two_word_state<uint32_t, rng_fry2x32_block>;

struct rng_fry4x64_state : counter_mode<rng_fry4x64_state, uint64_t, 4, rng_fry4x64_block> {
  block<uint64_t, 4> ctr;
  block<uint64_t, 4> key;
  block<uint64_t, 4> buf;
  uint64_t index;

  void set_key(uint64_t value) { key[2] ^= fmix64(value); }
};

// A byte key sets the counter.
constexpr rng_seed_bytes_op* rng_fry4x64_seed_bytes = rng_seed_bytes<32>;

struct rng_fry2x64 : rng_family<rng_fry2x64_state> {
  static constexpr rng_identity identity{"FRY2X64", "64-bit Random123 2x64-bit Threefry", 16,
                                         rng_seed_bytes16};
};

struct rng_fry2x32 : rng_family<rng_fry2x32_state> {
  static constexpr rng_identity identity{"FRY2X32", "32-bit Random123 2x32-bit Threefry", 8,
                                         rng_seed_bytes8};
};

struct rng_fry4x64 : rng_family<rng_fry4x64_state> {
  static constexpr rng_identity identity{"FRY4X64", "64-bit Random123 4x64-bit Threefry", 32,
                                         rng_fry4x64_seed_bytes};
};

}  // namespace

void rng_fry2x64_create(rng_method* method, uint64_t) { rng_create<rng_fry2x64>(*method); }
void rng_fry2x32_create(rng_method* method, uint64_t) { rng_create<rng_fry2x32>(*method); }
void rng_fry4x64_create(rng_method* method, uint64_t) { rng_create<rng_fry4x64>(*method); }
