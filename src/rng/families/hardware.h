// The processor's own generator. It has no state, so no seed repeats its output.
#pragma once

#include <cstdint>

#include "rng/records.h"

void rng_rdrand_create(rng_method* method, uint64_t flags);
