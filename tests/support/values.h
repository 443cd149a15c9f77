/*
 * Special doubles for tests; both NaNs compare unequal even to themselves, so only their bits tell
 * them apart.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <limits>

inline constexpr double INF = std::numeric_limits<double>::infinity();
inline constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
inline constexpr auto MISSING = std::bit_cast<double>(uint64_t{0xFFFFFE0000000000});
