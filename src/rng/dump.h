#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

/// Print the first `count` whole words of a state on the message sink, four to a line, and say so
/// when that leaves some out.
void rng_dump32(std::span<const std::byte> state, int32_t count);
void rng_dump64(std::span<const std::byte> state, int32_t count);
