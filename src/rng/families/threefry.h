// The counter-based Threefry generators, which can jump to any word of their output.
#pragma once

#include <cstdint>

#include "rng/records.h"

void rng_fry2x64_create(rng_method* method, uint64_t flags);
void rng_fry2x32_create(rng_method* method, uint64_t flags);
void rng_fry4x64_create(rng_method* method, uint64_t flags);
