#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

/// Sorts `keys` ascending in place, making every move in the companion arrays too. It is not
/// stable, and where it leaves equal keys decides the order of later sums. A NaN counts as equal to
/// everything: the order is then meaningless, but the sort ends and stays in bounds.
///
/// Built for one and for three companions.
template <size_t Companions>
void vemra_sort_carry(double* keys, int64_t n, const std::array<double*, Companions>& companions);
