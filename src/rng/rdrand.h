#pragma once

#include <cstdint>

/// Whether the host says that the processor has RDRAND. Asked afresh on each call.
bool rng_rdrand_available();

/// A word from RDRAND, or 0 when the instruction keeps failing. Test for it first.
uint32_t rng_rdrand32();
uint64_t rng_rdrand64();
