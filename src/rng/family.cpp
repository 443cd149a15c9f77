/*
 * Resets a generator record to what holds before any capability is known, as the first stage of
 * `rng_create`. It must run first, since it clears whatever the record held; `rng_create` then
 * adds flags and replaces the stubs that the family has members for.
 */
#include "rng/family.h"

#include <algorithm>
#include <cstring>

#include "host/text.h"

namespace {

/// Copies ASCII text into a zero-filled field, leaving its last place for the terminator.
template <class Unit, size_t Capacity>
void copy_name(const char* text, Unit (&field)[Capacity]) {
  // Longer text is cut. No terminator is written, so the field must already be zero.
  std::copy_n(text, std::min<int64_t>(host_strlen8(text), Capacity - 1), field);
}

}  // namespace

void rng_begin_method(rng_method& method, const rng_identity& identity) {
  std::memset(&method, 0, sizeof method);
  method.keyword_cap = sizeof method.keyword;
  method.description_cap = sizeof method.description;
  method.flags = identity.extra_flags;
  copy_name(identity.keyword, method.keyword);
  copy_name(identity.keyword, method.keyword_w);
  if (identity.description) {
    method.flags |= RNG_F_DESCRIBED;
    copy_name(identity.description, method.description);
  }
  rng_report(HOST_LEVEL_INFO, RNG_MSG_CREATED,
             identity.description ? identity.description : method.keyword);

  if (identity.key_bytes > 0) method.flags |= RNG_F_BYTE_KEY;
  method.key_bytes = identity.key_bytes;
  method.key_bits = 8 * identity.key_bytes;
  method.seed_bytes = identity.seed_bytes;

  // Slots for substreams and keys that a family lacks keep these stubs.
  method.seed_u32 = method.substream_u32 = method.key_u32 = rng_unsupported;
  method.seed_u64 = method.substream_u64 = method.key_u64 = rng_unsupported;
  method.substream_double = rng_unsupported_double;
}
