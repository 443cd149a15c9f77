// The PCG generators whose output is as wide as their state.
#pragma once

#include <cstdint>

#include "rng/records.h"

void rng_pcg64i_create(rng_method* method, uint64_t flags);
void rng_pcg32i_create(rng_method* method, uint64_t flags);
