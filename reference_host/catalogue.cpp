/*
 * Looks up a message number in a fixed table of formats and has `render` fill in the arguments; a
 * number outside the table still yields a text that shows it.
 */
#include "reference_host/catalogue.h"

#include <map>
#include <string_view>

#include "host/records.h"
#include "reference_host/text.h"
#include "rng/status.h"

namespace reference {

// `arguments` holds 64-bit slots in the order of the format's placeholders, so changing a format
// means changing what its callers pass.
std::u16string catalogue_text(uint32_t number, const uint64_t* arguments) {
  // Built on the first call and kept; the views stay valid because they refer to string literals.
  static const std::map<uint32_t, std::u16string_view> formats{
      {HOST_ST_NOT_FOUND, u"No such key."},
      {HOST_ST_WRONG_TYPE, u"The key holds a value of another type."},
      {HOST_ST_BAD_ARGUMENT, u"An argument is not valid."},
      {RNG_MSG_SEED_IGNORED, u"Seed %g is ignored: %s takes no seed."},
      {RNG_MSG_SEED_ADJUSTED,
       u"Seed %g is no whole number from 1 to %llu, so %s uses %llu (0x%llx)."},
      {RNG_MSG_SEED_MAP_RANGE, u"Seed %g should map into 1 to %llu, but gave %g."},
      {RNG_MSG_SUBSTREAM_IGNORED, u"Substream %g is ignored: %s has no substreams."},
      {RNG_MSG_BAD_SUBSTREAM, u"Substream %g is no whole number from 0 to %llu, as %s needs."},
      {RNG_MSG_SUBSTREAM_LIMIT, u"Substream %llu is above %llu, the limit of %s."},
      {RNG_MSG_METHOD, u"Generator: %hs."},
      {RNG_MSG_METHOD_SEED, u"Generator: %hs, seed %llu (0x%llx)."},
      {RNG_MSG_METHOD_SEED_SUBSTREAM,
       u"Generator: %hs, seed %llu (0x%llx), substream %llu (0x%llx)."},
      {RNG_MSG_CREATED, u"Created generator: %hs."},
      {RNG_MSG_STATE_SIZE, u"%hs keeps %lli bytes of state."},
      {RNG_MSG_NV_BAD_NUMBER, u"'%.*S' in %.*S is no whole number between %lli and %lli."},
      {RNG_MSG_NV_NO_MATCH, u"'%.*S' is not a choice for %.*S."},
      {RNG_MSG_NV_LIMIT_REACHED, u"The limit %.*S has been reached."},
  };

  if (const auto found = formats.find(number); found != formats.end()) {
    return render(found->second, arguments);
  }
  // render reads 64-bit slots, so the 32-bit number is widened before its address is taken: an
  // unlisted 31 gives "Status 0x1f."
  const uint64_t slot = number;
  return render(u"Status 0x%x.", &slot);
}

}  // namespace reference
