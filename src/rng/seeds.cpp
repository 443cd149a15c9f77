#include "rng/seeds.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "host/system.h"
#include "rng/murmur.h"
#include "rng/name_value.h"
#include "rng/rdrand.h"
#include "rng/report.h"

namespace {

constexpr int MAX_CLOCK_READINGS = 10'000'000;

double debugging_seed() { return zqnrdget(u"zqbug.RNGSEED", 13, 0.0); }

struct clock_tick {
  double before;
  double after;
};

/// Waits for the clock to move, so that two seeds taken in a row differ. It may never.
clock_tick await_tick() {
  const double start = host_clock_seconds();
  double now = start;
  for (int i = 0; i < MAX_CLOCK_READINGS && now == start; ++i) now = host_clock_seconds();
  return {start, now};
}

uint64_t clock_seed64() {
  const uint64_t nanoseconds = rng_wrap_to_u64(await_tick().after * 1e9);
  const auto system = static_cast<uint64_t>(host_system_info().seed_material);
  const host_task* task = host_services->current_task(host_services);
  const auto own = static_cast<uint64_t>(task ? task->seed_material : 0);
  return fmix64(nanoseconds + system + 2 * own + 1);
}

uint32_t clock_seed32() {
  // Keeps a whole number of ticks from coming out just below itself.
  constexpr double NUDGE = 1 + 0x1p-50;
  const auto [before, after] = await_tick();
  const double ticks = after != before ? after * NUDGE / (after - before) : after;
  return std::max(static_cast<uint32_t>(rng_wrap_to_u64(ticks)), 1U);
}

using uint128 = __uint128_t;

/// `value` rounded to `bits` significant bits, ties to even.
uint128 round_to_bits(uint128 value, int bits) {
  const auto excess = std::bit_width(static_cast<uint64_t>(value >> bits));
  if (excess == 0) return value;
  const uint128 half = uint128{1} << (excess - 1);
  const uint128 odd = value >> excess & 1;
  return (value + half - 1 + odd) >> excess << excess;
}

/// floor(f * range + 1), where f in [0, 1) is the mantissa of `x` without its leading bit.
///
/// The product and the sum are each rounded to 64 bits, and then to a double. Fixed point does
/// that here because `long double` cannot be trusted to: a Windows process normally runs its x87
/// unit at 53 bits.
double scale_mantissa(double x, uint64_t range) {
  constexpr int POINT = 52;
  int exponent = 0;
  const auto fraction = static_cast<uint64_t>((std::frexp(x, &exponent) - 0.5) * 0x1p53);
  const uint128 product = round_to_bits(uint128{fraction} * range, 64);
  const uint128 sum = round_to_bits(product + (uint128{1} << POINT), 64);
  return static_cast<double>(static_cast<uint64_t>(round_to_bits(sum, 53) >> POINT));
}

}  // namespace

uint64_t rng_seed_source64() {
  const double fixed = debugging_seed();
  if (const uint64_t seed = fixed < 0x1p64 ? rng_wrap_to_u64(fixed) : 0) return seed;

  uint64_t seed = rng_rdrand_available() ? rng_rdrand64() : 0;
  if (seed == 0) seed = clock_seed64();
  return seed > 2048 ? seed >> 11 : seed;
}

int32_t rng_seed_source32() {
  const double fixed = debugging_seed();
  if (const auto seed =
          static_cast<int32_t>(std::abs(fixed) < 0x1p63 ? rng_wrap_to_u64(fixed) : 0)) {
    return seed;
  }

  uint32_t raw = rng_rdrand_available() ? rng_rdrand32() : 0;
  if (raw == 0) raw = clock_seed32();
  const auto seed = static_cast<int32_t>(raw & INT32_MAX);
  return seed == INT32_MAX ? 1 : seed;
}

double rng_seed_from_double(double x, uint64_t max) {
  if (!std::isfinite(x) || x <= 0) return 0.0;
  if (rng_is_whole_up_to(x, max)) return x;

  const uint64_t largest = std::min(max, uint64_t{1} << 53);
  const double seed = scale_mantissa(x, largest - 2);
  if (seed < 1 || seed > static_cast<double>(largest)) {
    rng_report(HOST_LEVEL_ERROR, RNG_MSG_SEED_MAP_RANGE, x, largest, seed);
  }
  return seed;
}

uint64_t rng_wrap_to_u64(double x) {
  if (!std::isfinite(x)) return 0;
  const auto magnitude = static_cast<uint64_t>(std::fmod(std::abs(x), 0x1p64));
  return x < 0 ? 0 - magnitude : magnitude;
}

bool rng_is_whole_up_to(double x, uint64_t max) {
  return x >= 0 && x < 0x1p64 && x == std::floor(x) && static_cast<uint64_t>(x) <= max;
}
