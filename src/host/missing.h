#pragma once

#include <bit>
#include <cstdint>

/// The host marks a missing value with a NaN whose top 16 bits are all ones.
constexpr bool host_is_missing(double value) {
  return std::bit_cast<uint64_t>(value) >> 48 == 0xFFFF;
}
