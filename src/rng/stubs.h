// What fills the slots of operations that a family lacks.
#pragma once

#include <cstdint>

#include "rng/records.h"

/// The slot's type supplies `Arguments`.
template <class... Arguments>
int32_t rng_unsupported(void* /*state*/, Arguments... /*ignored*/) {
  return RNG_SET_NOTHING;
}

inline int32_t rng_unsupported_double(void* /*state*/, double /*ignored*/) {
  return RNG_SET_NOTHING;
}

inline int32_t rng_seed_bytes_unsupported(void* /*state*/, const uint8_t* /*key*/, int32_t length,
                                          int32_t /*flags*/) {
  return length < 1 ? RNG_KEY_NONE : RNG_KEY_UNSUPPORTED;
}

/// Also the hook that every draw of a stream passes through; it compiles to nothing there.
inline void rng_noop(void* /*state*/, int32_t /*count*/) {}
