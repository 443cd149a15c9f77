// The Mersenne Twisters. MT1998, MT32 and MTHYBRID are MT19937 with different seedings.
#pragma once

#include <cstdint>

#include "rng/records.h"

void rng_mt1998_create(rng_method* method, uint64_t flags);
void rng_mt32_create(rng_method* method, uint64_t flags);
void rng_mthybrid_create(rng_method* method, uint64_t flags);
void rng_mt64_create(rng_method* method, uint64_t flags);

/// Replaces the all-zero block that the seed 0 leaves by that of the seed 1.
void rng_mt1998_avoid_constant(void* state);
