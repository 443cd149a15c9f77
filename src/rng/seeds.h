// Where a seed comes from when none is given: the host key "zqbug.RNGSEED" if it is set, else the
// processor's RDRAND, else the host's clock.
#pragma once

#include <cstdint>

/// A fresh seed below 2^53, so that a double can hold it, or the debugging seed as it stands.
uint64_t rng_seed_source64();

/// A fresh seed from 0 to 2^31 - 2, or the low 32 bits of the debugging seed.
int32_t rng_seed_source32();

/// A whole number from 1 to `max` stands for itself; any other positive number is mapped into that
/// range by its mantissa. Gives 0.0, no seed, for a number that is not positive and finite.
double rng_seed_from_double(double x, uint64_t max);

/// The integer part of `x` modulo 2^64, so two's complement when negative; 0 when not finite.
/// A plain cast is undefined for all of these.
uint64_t rng_wrap_to_u64(double x);

/// Whether `x` is exactly one of the integers from 0 to `max`.
bool rng_is_whole_up_to(double x, uint64_t max);
