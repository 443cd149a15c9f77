// The one place that knows the generator families by name.
#pragma once

#include <cstdint>

#include "rng/records.h"

/// Installs the method that `name` names, in any case and between any blanks. An empty or null
/// name leaves the choice to the host key "OSENV.QEB_RNG_METHOD", and then to the default.
///
/// The name is UTF-16 if `flags` has RNG_SF_WIDE_NAME, else 8-bit; a negative `length` means
/// NUL-terminated. After RNG_ST_UNKNOWN_METHOD or RNG_ST_NO_HARDWARE_RNG the record holds the
/// default, MTHYBRID. A null record is left at that, with RNG_ST_OK.
rng_status rng_select_method(const void* name, int32_t length, rng_method* record, uint64_t flags);

/// Moves a state that has just been seeded off a point where the method would repeat one word for
/// ever. The seed slots do not: they store what they are given.
void rng_avoid_constant_sequence(const rng_method& method, void* state);
