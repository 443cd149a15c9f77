// Generators of one or two words of state. They are not for serious statistics.
#pragma once

#include <cstdint>

#include "rng/records.h"

void rng_subkey32_create(rng_method* method, uint64_t flags);
void rng_subkey64_create(rng_method* method, uint64_t flags);
void rng_belqor_create(rng_method* method, uint64_t flags);
void rng_mh3_create(rng_method* method, uint64_t flags);

/// Set the key to 2^W divided by the golden ratio, which stands unless a substream replaces it.
void rng_subkey32_avoid_constant(void* state);
void rng_subkey64_avoid_constant(void* state);

/// Replace a fixed point of the step by 1.
void rng_belqor_avoid_constant(void* state);
void rng_mh3_avoid_constant(void* state);
