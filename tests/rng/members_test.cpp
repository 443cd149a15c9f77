// The members that every family shares, tried once on a scripted family of each width.

#include <gmock/gmock.h>

#include <numeric>
#include <optional>

#include "rng/family.h"
#include "rng/murmur.h"
#include "support/generator.h"
#include "support/test_host.h"
#include "support/values.h"

namespace {

using testing::ElementsAre;

/// Replays the given words, repeating the last, and remembers what it is set to.
template <class Word>
struct scripted_state {
  words script;
  int drawn = 0;
  std::optional<uint64_t> seeded, substream, key;

  // The count goes on after the script has run out, which lets a test see how often a slot
  // retried. The script must hold at least one word before a draw. The cast cuts the word to the
  // family's width, so ONES serves both.
  Word next() { return static_cast<Word>(script[std::min<size_t>(drawn++, script.size() - 1)]); }
  void seed(Word value) { seeded = value; }
  void set_substream(Word value) { substream = value; }
  void set_key(Word value) { key = value; }
};

template <class Word>
struct scripted_family : rng_family<scripted_state<Word>> {
  static constexpr rng_identity identity{"SCRIPT"};
};

template <class Word>
rng_method scripted_method() {
  rng_method method;
  rng_create<scripted_family<Word>>(method);
  return method;
}

struct draw_case {
  // A pointer to the member of the method record that holds the draw function, so one table can go
  // through many slots.
  rng_draw_op* rng_method::*slot;
  words script;
  double expected;
  // How many words the slot has to take from the state.
  int draws = 1;
};

template <class Word>
void expect_draws(const std::vector<draw_case>& cases) {
  const test_host host;
  const rng_method method = scripted_method<Word>();
  for (const draw_case& one : cases) {
    SCOPED_TRACE(testing::Message() << "row " << &one - cases.data());
    // Each case gets a state of its own, so the count starts at zero.
    scripted_state<Word> state;
    state.script = one.script;
    EXPECT_EQ((method.*one.slot)(&state), one.expected);
    EXPECT_EQ(state.drawn, one.draws);
  }
}

constexpr uint64_t ONES = UINT64_MAX;
using M = rng_method;

TEST(Variants, Of32BitsHoldAtTheirBoundaries) {
  // A word w stands for w / 2^32. The open variant rejects 0 and draws again, but gives up and
  // returns 0 after 99 words. The mid variant adds half a step and the upper one a whole step,
  // which is how the largest word reaches 1.
  expect_draws<uint32_t>({
      {&M::u32_open, {0, 0, 1}, 0x1p-32, 3},
      {&M::u32_open, {ONES}, 1 - 0x1p-32},
      {&M::u32_open, {0}, 0, 99},
      {&M::u32_mid, {0}, 0x1p-33},
      {&M::u32_mid, {ONES}, 1 - 0x1p-33},
      {&M::u32_upper, {0}, 0x1p-32},
      {&M::u32_upper, {ONES}, 1},
      {&M::u32_lower, {0}, 0},
      {&M::u32_lower, {ONES}, 1 - 0x1p-32},
      {&M::u32_round, {2}, 0x1p-31},
      {&M::u32_round, {ONES}, 1},
  });
}

TEST(Variants, Of53BitsHoldAtTheirBoundaries) {
  // The low 11 bits are dropped, so 2047 counts as 0 and is rejected while 2048 counts as 1,
  // giving 2^-53. In the same way 4096 counts as 2, giving 2^-52.
  expect_draws<uint64_t>({
      {&M::u53_open, {2047, 2048}, 0x1p-53, 2},
      {&M::u53_open, {ONES}, 1 - 0x1p-53},
      {&M::u53_open, {0}, 0, 99},
      {&M::u53_odd, {0}, 0x1p-53},
      {&M::u53_odd, {ONES}, 1 - 0x1p-53},
      {&M::u53_upper, {0}, 0x1p-53},
      {&M::u53_upper, {ONES}, 1},
      {&M::u53_lower, {2047}, 0},
      {&M::u53_lower, {ONES}, 1 - 0x1p-53},
      {&M::u53_round, {4096}, 0x1p-52},
      {&M::u53_round, {ONES}, 1},
  });
}

TEST(Variants, Of64BitsRoundOnceAndHoldAtTheirBoundaries) {
  constexpr uint64_t HALF = uint64_t{1} << 63;
  // With the half word last, the first set bit comes after 15 * 64 zeros, which makes the value
  // 2^-961.
  words fifteen_zeros(15);
  fifteen_zeros.push_back(HALF);

  // Near HALF, doubles lie 2048 apart. For u64_upper, HALF + 1024 plus 1 is just past the midpoint
  // and rounds up; converting before adding the 1 would lose it. ONES - 1023 is 2^64 - 1024, which
  // rounds to 1: the open variant rejects it, while the odd and lower ones are expected to give
  // the low ten bits over 1024. u64_full goes on to further words when the first has leading
  // zeros, up to 16.
  expect_draws<uint64_t>({
      {&M::u64_open, {0, ONES - 1023, ONES - 1024}, 1 - 0x1p-53, 3},
      {&M::u64_open, {1}, 0x1p-64},
      {&M::u64_open, {ONES}, 0, 99},
      {&M::u64_odd, {0}, 0x1p-64},
      {&M::u64_odd, {ONES - 1023}, 1 / 1024.0},
      {&M::u64_odd, {ONES}, 1023 / 1024.0},
      {&M::u64_upper, {0}, 0x1p-64},
      {&M::u64_upper, {HALF + 1023}, 0.5},
      {&M::u64_upper, {HALF + 1024}, 0.5 + 0x1p-53},
      {&M::u64_upper, {ONES}, 1},
      {&M::u64_lower, {ONES - 1024}, 1 - 0x1p-53},
      {&M::u64_lower, {ONES - 1023}, 0},
      {&M::u64_lower, {ONES}, 1023 / 1024.0},
      {&M::u64_closed, {0}, 0},
      {&M::u64_closed, {HALF + 1024}, 0.5},
      {&M::u64_closed, {HALF + 3072}, 0.5 + 0x1p-52},
      {&M::u64_closed, {ONES - 1023}, 1},
      {&M::u64_full, {HALF + 1024}, 0.5 + 0x1p-53},
      {&M::u64_full, {ONES}, 1},
      {&M::u64_full, {1, HALF}, 0x1.8p-64, 2},
      {&M::u64_full, fifteen_zeros, 0x1p-961, 16},
      {&M::u64_full, {0}, 0, 16},
  });
}

TEST(Words, OfTheOtherWidthAreTheHighHalfOrTwoJoined) {
  const test_host host;
  scripted_state<uint64_t> wide;
  wide.script = {0x1111111122222222, 0x3333333344444444};
  // Each call takes a new word and discards its low half.
  EXPECT_EQ(scripted_method<uint64_t>().next_u32(&wide), 0x11111111);
  EXPECT_EQ(scripted_method<uint64_t>().next_u32(&wide), 0x33333333);

  scripted_state<uint32_t> narrow;
  narrow.script = {1, 2};
  // The first word drawn becomes the high half.
  EXPECT_EQ(scripted_method<uint32_t>().next_u64(&narrow), 0x100000002);
}

/// A setter's code, and the value that reached the state.
using outcome = std::pair<int32_t, std::optional<uint64_t>>;
constexpr std::nullopt_t UNCHANGED = std::nullopt;

// The value's type is taken from the slot alone, so a plain 7 converts to whatever the setter
// expects.
template <class Word, class Value>
outcome set(int32_t (*rng_method::*slot)(void*, Value), std::type_identity_t<Value> value) {
  scripted_state<Word> state;
  const int32_t code = (scripted_method<Word>().*slot)(&state, value);
  // The state is new and the setter touches one field at most, so the first one found is the one
  // that was set.
  return {code, state.seeded ? state.seeded : state.substream ? state.substream : state.key};
}

template <class Value>
void expect_setter(int32_t (*rng_method::*slot)(void*, Value), std::type_identity_t<Value> value,
                   const outcome& narrow, const outcome& wide) {
  EXPECT_EQ(set<uint32_t>(slot, value), narrow) << value;
  EXPECT_EQ(set<uint64_t>(slot, value), wide) << value;
}

TEST(Setters, BringASeedToTheFamilysWidth) {
  test_host host;
  host.registry.values[u"zqbug.RNGSEED"] = -1.0;

  // The code is 2 when the argument has the family's own width and 1 when it had to be converted.
  // A seed of 0 becomes all ones.
  expect_setter(&M::seed_u32, 7, {2, 7}, {1, 7});
  expect_setter(&M::seed_u32, 0, {2, UINT32_MAX}, {1, ONES});
  // A 64-bit seed is folded by exclusive or: 5 and 3 give 6. Equal halves fold to 0, and that 0 is
  // kept rather than replaced by all ones.
  expect_setter(&M::seed_u64, 0x500000003, {1, 6}, {2, 0x500000003});
  expect_setter(&M::seed_u64, 0x300000003, {1, 0}, {2, 0x300000003});
  expect_setter(&M::seed_u64, 0, {1, UINT32_MAX}, {2, ONES});
  // A double is not folded this way: 2^40 would give 256, but the narrow family gets 1.
  expect_setter(&M::seed_double, 0x1p40, {1, 1}, {1, uint64_t{1} << 40});
  for (const double none : {0.0, -1.0, MISSING, NOT_A_NUMBER, INF}) {
    expect_setter(&M::seed_double, none, {1, UINT32_MAX}, {1, ONES});
  }
}

TEST(Setters, ApplyNoSubstreamOrKeyThatComesToZero) {
  const test_host host;
  constexpr uint64_t HIGH = uint64_t{1} << 32;

  expect_setter(&M::substream_u32, 7, {2, 7}, {1, 7});
  expect_setter(&M::substream_u32, 0, {0, UNCHANGED}, {0, UNCHANGED});
  // Unlike a seed, a substream is cut to its low half, so HIGH leaves nothing for the narrow
  // family. The code is then still 1; it is 0 only when the argument itself is zero or missing.
  expect_setter(&M::substream_u64, HIGH + 7, {1, 7}, {2, HIGH + 7});
  expect_setter(&M::substream_u64, HIGH, {1, UNCHANGED}, {2, HIGH});
  expect_setter(&M::substream_u64, 0, {0, UNCHANGED}, {0, UNCHANGED});
  expect_setter(&M::substream_double, 0x1p32 + 7.9, {1, 7}, {1, HIGH + 7});
  expect_setter(&M::substream_double, -1, {1, UINT32_MAX}, {1, ONES});
  for (const double none : {-0.0, MISSING}) {
    expect_setter(&M::substream_double, none, {0, UNCHANGED}, {0, UNCHANGED});
  }
  // These come to zero on the way to an integer and are not applied, though the code is 1.
  for (const double useless : {0.5, 0x1p64, INF, NOT_A_NUMBER}) {
    expect_setter(&M::substream_double, useless, {1, UNCHANGED}, {1, UNCHANGED});
  }

  expect_setter(&M::key_u32, 7, {2, 7}, {1, 7});
  // For a key, even a plain 0 gives the code of its width instead of 0.
  expect_setter(&M::key_u32, 0, {2, UNCHANGED}, {1, UNCHANGED});
  expect_setter(&M::key_u64, HIGH, {1, UNCHANGED}, {2, HIGH});
}

TEST(ByteKeys, FillTheKeyAreaAsTheFlagsAsk) {
  std::array<uint8_t, 40> key{};
  std::iota(key.begin(), key.end(), uint8_t{1});
  constexpr uint64_t A = 0x0807060504030201, B = 0x100F0E0D0C0B0A09, C = 0x1817161514131211;
  const auto mixed = [](uint64_t word, int times) {
    while (times-- > 0) word = fmix64(word);
    return word;
  };

  // With flags 3 a short key is repeated, so 12 bytes start again in the middle of the second
  // word. With flag 1 alone the bytes behind the key stay as they were. Without flags, a key of 8
  // bytes or more counts in whole words, 17 bytes giving A and B, and the rest follows by hashing:
  // the third word from the first, the fourth from the second.
  const struct {
    int32_t length, flags, code;
    std::array<uint64_t, 4> area;
  } rows[] = {
      {0, 0, 0, {ONES, ONES, ONES, ONES}},
      {40, 3, 2, {A, B, C, 0x201F1E1D1C1B1A19}},
      {3, 1, 1, {0xFFFFFFFFFF030201, ONES, ONES, ONES}},
      {12, 3, 3, {A, 0x040302010C0B0A09, 0x0C0B0A0908070605, A}},
      {3, 0, 4, {0x030201, mixed(0x030201, 1), mixed(0x030201, 2), mixed(0x030201, 3)}},
      {12, 0, 4, {A, mixed(A, 1), mixed(A, 2), mixed(A, 3)}},
      {17, 0, 4, {A, B, mixed(A, 1), mixed(B, 1)}},
  };
  for (const auto& row : rows) {
    std::array<uint64_t, 4> area{ONES, ONES, ONES, ONES};
    EXPECT_EQ(rng_seed_bytes<32>(area.data(), key.data(), row.length, row.flags), row.code);
    EXPECT_EQ(area, row.area) << "row " << &row - rows;
  }

  // Just the low four bytes are written, three from the key and a zero.
  uint64_t small = ONES;
  EXPECT_EQ(rng_seed_bytes4(&small, key.data(), 3, 0), 4);
  EXPECT_EQ(small, 0xFFFFFFFF00030201);
}

TEST(Dumps, PrintFourWordsToALineAndOwnUpToTheRest) {
  test_host host;
  generator fry("FRY2X32"), belqor("BELQOR");
  // These seven words are the whole state, which is why asking for 99 prints 7 and mentions no
  // others.
  fry.set_state({1, 2, 3, 4, 0xFFFFFFFF, 6, 7});
  const auto dump = [&](generator& which, auto slot, int count) {
    which.call(slot, count);
    // Hands over the lines of this dump and empties the log for the next.
    return std::exchange(host.lines, {});
  };
  const char* omitted = "0|        Further elements omitted.";
  const char* first_four = "0|     0:        1    1:        2    2:        3    3:        4";

  EXPECT_THAT(dump(fry, &M::dump32, 99),
              ElementsAre(first_four, "0|     4: ffffffff    5:        6    6:        7"));
  EXPECT_THAT(dump(fry, &M::dump32, 5), ElementsAre(first_four, "0|     4: ffffffff", omitted));
  // Two 32-bit words make one of 64 with the first as the low half: 1 and 2 print as 200000001.
  EXPECT_THAT(dump(fry, &M::dump64, 2),
              ElementsAre("0|     0:        200000001    1:        400000003", omitted));
  // Seven words hold three whole pairs; the odd one is neither printed nor reported as omitted.
  EXPECT_THAT(dump(fry, &M::dump64, 3), ElementsAre(testing::EndsWith("  2:        6ffffffff")));
  EXPECT_THAT(dump(fry, &M::dump64, 0), ElementsAre(omitted));
  // The state of BELQOR has no full 64-bit word, so a count of 0 leaves nothing out, but -1 is
  // still below 0 and brings the notice.
  EXPECT_THAT(dump(belqor, &M::dump64, 0), ElementsAre());
  EXPECT_THAT(dump(belqor, &M::dump64, -1), ElementsAre(omitted));

  host.table.message_sink = nullptr;
  EXPECT_THAT(dump(fry, &M::dump32, 5), ElementsAre());
}

}  // namespace
