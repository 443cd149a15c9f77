#include "rng/families/hardware.h"

#include "rng/family.h"
#include "rng/rdrand.h"

namespace {

/// Both widths are native. A processor without the instruction gives zeros.
struct rdrand_words {
  static uint32_t next_u32(void* /*state*/) { return rng_rdrand_available() ? rng_rdrand32() : 0; }
  static uint64_t next_u64(void* /*state*/) { return rng_rdrand_available() ? rng_rdrand64() : 0; }
};

struct rng_rdrand : rng_variants<rdrand_words> {
  static constexpr rng_identity identity{.keyword = "RDRAND",
                                         .description = "Intel RDRAND",
                                         .seed_bytes = rng_unsupported,
                                         .extra_flags = RNG_F_RESERVED};

  static int32_t seed_double(void* /*state*/, double /*seed*/) { return RNG_SET_NOTHING; }
};

}  // namespace

void rng_rdrand_create(rng_method* method, uint64_t) {
  rng_begin_method(*method, rng_rdrand::identity);
  method->state_size = rng_state_size<rng_rdrand, 0>;
  method->dump32 = method->dump64 = rng_noop;
  method->seed_double = rng_rdrand::seed_double;
  method->next_u32 = rng_rdrand::next_u32;
  method->next_u64 = rng_rdrand::next_u64;
  rng_install_draws32<rng_rdrand>(*method);
  // Second, so that the 64-bit variants are the defaults.
  rng_install_draws64<rng_rdrand>(*method);
}
