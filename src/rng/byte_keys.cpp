#include "rng/byte_keys.h"

#include <algorithm>
#include <cstring>

#include "rng/murmur.h"

namespace {

constexpr size_t WORD = sizeof(uint64_t);

/// Derives the rest of the area from the whole words among its first `given` bytes. Less than one
/// word is padded with zeros; a part of a later word is lost.
void spread(std::span<uint8_t> area, size_t given) {
  for (size_t i = given; i < std::min(area.size(), WORD); ++i) area[i] = 0;

  const size_t lag = std::max(given / WORD, size_t{1}) * WORD;
  for (size_t to = lag; to < area.size(); to += WORD) {
    uint64_t word = 0;
    std::memcpy(&word, &area[to - lag], WORD);
    word = fmix64(word);
    std::memcpy(&area[to], &word, WORD);
  }
}

}  // namespace

int32_t rng_fill_key_area(std::span<uint8_t> area, const uint8_t* key, int32_t length,
                          int32_t flags) {
  if (length < 1) return RNG_KEY_NONE;
  const size_t given = std::min(static_cast<size_t>(length), area.size());
  std::memmove(area.data(), key, given);

  if (given == area.size()) return RNG_KEY_FULL;
  if (flags & RNG_BYTES_REPEAT) {
    for (size_t i = given; i < area.size(); ++i) area[i] = area[i - given];
    return RNG_KEY_REPEATED;
  }
  if (flags & RNG_BYTES_KEEP_REST) return RNG_KEY_PARTIAL;
  spread(area, given);
  return RNG_KEY_SPREAD;
}
