// The xorshift generators. None has substreams or keys.
#pragma once

#include <cstdint>

#include "rng/records.h"

void rng_xor64_create(rng_method* method, uint64_t flags);
void rng_xor128_create(rng_method* method, uint64_t flags);
void rng_xor1024_create(rng_method* method, uint64_t flags);
void rng_xor4096_create(rng_method* method, uint64_t flags);
void rng_xorgens_create(rng_method* method, uint64_t flags);

/// Replaces the state 0 by 1.
void rng_xor64_avoid_constant(void* state);
