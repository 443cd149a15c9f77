/*
 * Copies a state's words, four at a time, into indexed items and prints each group in hexadecimal
 * with the format for its length. Both widths share one loop. The sink is looked up for each line,
 * and without one nothing is printed.
 */
#include "rng/dump.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "host/log.h"

namespace {

/// The formats of a line of one, two, three and four words.
using line_formats = std::array<const char16_t*, 4>;

constexpr line_formats LINES32{
    u"   %3i: %8x",
    u"   %3i: %8x  %3i: %8x",
    u"   %3i: %8x  %3i: %8x  %3i: %8x",
    u"   %3i: %8x  %3i: %8x  %3i: %8x  %3i: %8x",
};
constexpr line_formats LINES64{
    u"   %3i: %16llx",
    u"   %3i: %16llx  %3i: %16llx",
    u"   %3i: %16llx  %3i: %16llx  %3i: %16llx",
    u"   %3i: %16llx  %3i: %16llx  %3i: %16llx  %3i: %16llx",
};

struct item {
  int64_t index;
  uint64_t word;
};

/// The items that a short line does not use are zero, like the slot that ends every line.
void print_line(const char16_t* format, const std::array<item, 4>& items) {
  host_log* log = host_sink();
  if (!log) return;
  const auto& [a, b, c, d] = items;
  // Eight values go out whatever the line's length; the format reads only those it names.
  host_log_printf(log, HOST_LEVEL_PLAIN, format, a.index, a.word, b.index, b.word, c.index, c.word,
                  d.index, d.word);
}

void dump(std::span<const std::byte> state, int64_t word_size, const line_formats& formats,
          int32_t count) {
  const int64_t words = std::ssize(state) / word_size;
  const int64_t shown = std::min<int64_t>(count, words);

  for (int64_t first = 0; first < shown; first += 4) {
    const int64_t in_line = std::min<int64_t>(4, shown - first);
    std::array<item, 4> items{};
    for (int64_t k = 0; k < in_line; ++k) {
      items[k].index = first + k;
      // A 4-byte word fills the low half of the zeroed slot, the machine being little-endian, and
      // `memcpy` asks no alignment of the state.
      std::memcpy(&items[k].word, &state[(first + k) * word_size], word_size);
    }
    // Six words make one line of four, then `formats[1]` prints the other two.
    print_line(formats[in_line - 1], items);
  }
  if (count < words) print_line(u"        Further elements omitted.", {});
}

}  // namespace

void rng_dump32(std::span<const std::byte> state, int32_t count) { dump(state, 4, LINES32, count); }
void rng_dump64(std::span<const std::byte> state, int32_t count) { dump(state, 8, LINES64, count); }
