// PCG with a selectable increment and the RXS M XS output function (O'Neill 2014).

#include "rng/families/pcg.h"

#include <limits>

#include "rng/family.h"

namespace {

/// Each word comes from the state after the step, where the paper takes the one before. Seeding
/// stops one step short to match: a seed followed at once by a substream gives the published words.
template <class Word, Word StepMultiplier, Word OutputMultiplier, int ShiftBits, int FinalShift>
struct pcg_state {
  Word state;
  Word inc;

  Word next() {
    state = state * StepMultiplier + inc;
    const Word shift = (state >> (std::numeric_limits<Word>::digits - ShiftBits)) + ShiftBits;
    const Word w = (state ^ state >> shift) * OutputMultiplier;
    return w ^ w >> FinalShift;
  }

  void seed(Word seed) {
    state = seed + 1;
    inc = 1;
  }

  /// The increment must be odd, which costs the substream its top bit.
  void set_substream(Word substream) {
    state += 2 * substream;
    inc = 2 * substream + 1;
  }
};

using rng_pcg64i_state = pcg_state<uint64_t, 0x5851F42D4C957F2D, 0xAEF17502108EF2D9, 5, 43>;
using rng_pcg32i_state = pcg_state<uint32_t, 0x2C9277B5, 0x108EF2D9, 4, 22>;

struct rng_pcg64i : rng_family<rng_pcg64i_state> {
  static constexpr rng_identity identity{.keyword = "PCG64I",
                                         .description = "64-bit PCG64i",
                                         .key_bytes = 8,
                                         .seed_bytes = rng_seed_bytes8,
                                         .unused_substream_bits = 1};
};

struct rng_pcg32i : rng_family<rng_pcg32i_state> {
  static constexpr rng_identity identity{.keyword = "PCG32I",
                                         .description = "32-bit PCG32i",
                                         .key_bytes = 4,
                                         .seed_bytes = rng_seed_bytes4,
                                         .unused_substream_bits = 1};
};

}  // namespace

void rng_pcg64i_create(rng_method* method, uint64_t) { rng_create<rng_pcg64i>(*method); }
void rng_pcg32i_create(rng_method* method, uint64_t) { rng_create<rng_pcg32i>(*method); }
