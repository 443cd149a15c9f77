#pragma once

#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "rng/select.h"

using words = std::vector<uint64_t>;

/// A method selected by keyword, with a zero-filled state area, used through its slots only.
struct generator {
  explicit generator(const char* keyword) {
    EXPECT_EQ(rng_select_method(keyword, -1, &method, 0), RNG_ST_OK) << keyword;
  }

  generator(const char* keyword, uint64_t seed) : generator(keyword) {
    call(&rng_method::seed_u64, seed);
  }

  template <class Result, class... Parameters, class... Arguments>
  Result call(Result (*rng_method::*slot)(void*, Parameters...), Arguments... arguments) {
    return (method.*slot)(area.data(), static_cast<Parameters>(arguments)...);
  }

  /// The next native words.
  words draw(int count) {
    words drawn(count);
    for (uint64_t& word : drawn) {
      word = method.word_bits == 64 ? call(&rng_method::next_u64) : call(&rng_method::next_u32);
    }
    return drawn;
  }

  /// The first words of the state, in the native width.
  words state(int count) const {
    words read(count);
    for (int i = 0; i < count; ++i) std::memcpy(&read[i], &area[i * word_size()], word_size());
    return read;
  }

  void set_state(const words& given) {
    for (size_t i = 0; i < given.size(); ++i) {
      std::memcpy(&area[i * word_size()], &given[i], word_size());
    }
  }

  size_t word_size() const { return method.word_bits == 64 ? 8 : 4; }

  rng_method method{};
  alignas(8) std::array<uint8_t, 2512> area{};
};
