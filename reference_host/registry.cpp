/*
 * Keeps typed values under UTF-16 keys and moves them in and out of raw byte buffers. A write
 * passes through `decode` into the variant, and a read goes back to bytes through `bytes_of`. Both
 * compare the requested type with the stored one first, so `set` cannot change the type of a key.
 */
#include "reference_host/registry.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>

#include "reference_host/text.h"

namespace reference {
namespace {

// The table follows the order of the alternatives in `registry::value` and must change with it.
host_value_type type_of(const registry::value& stored) {
  constexpr host_value_type TYPES[] = {HOST_VALUE_DOUBLE, HOST_VALUE_LONG, HOST_VALUE_TEXT};
  return TYPES[stored.index()];
}

// The span points into `stored` itself, so it is valid only while that value stays unchanged.
std::span<const std::byte> bytes_of(const registry::value& stored) {
  if (const auto* text = std::get_if<std::u16string>(&stored)) {
    return std::as_bytes(std::span(*text));
  }
  return std::visit([](const auto& number) { return std::as_bytes(std::span(&number, 1)); },
                    stored);
}

// Numbers need their exact size. Text counts whole units, so 7 bytes give 3 characters, and a
// negative size is refused before the unsigned division could make it huge.
std::optional<registry::value> decode(host_value_type type, const void* buffer, int64_t size) {
  if (type == HOST_VALUE_TEXT && size >= 0) {
    return std::u16string(static_cast<const ZQChar*>(buffer), size / sizeof(ZQChar));
  }
  if (type == HOST_VALUE_DOUBLE && size == sizeof(double)) {
    return *static_cast<const double*>(buffer);
  }
  if (type == HOST_VALUE_LONG && size == sizeof(QEBLONG)) {
    return *static_cast<const QEBLONG*>(buffer);
  }
  return std::nullopt;
}

}  // namespace

void registry::import_environment() {
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view setting = *entry;
    // The first equals sign splits, so `A=b=c` stores `b=c` under `OSENV.A`.
    const size_t equals = setting.find('=');
    if (equals == std::string_view::npos) continue;
    values[u"OSENV." + widen(setting.substr(0, equals))] = widen(setting.substr(equals + 1));
  }
}

host_status registry::get(std::u16string_view key, host_value_type type, void* buffer,
                          int64_t& size) const {
  const auto found = values.find(key);
  if (found == values.end()) return HOST_ST_NOT_FOUND;
  if (type_of(found->second) != type) return HOST_ST_WRONG_TYPE;

  const auto bytes = bytes_of(found->second);
  const int64_t needed = std::ssize(bytes);
  // A number must fit whole, while text only needs a size that is not negative. A text of 5
  // characters takes 10 bytes; a buffer of 6 receives 3 characters without a terminator, and
  // `size` stays 6.
  if (size < (type == HOST_VALUE_TEXT ? 0 : needed)) return HOST_ST_BAD_ARGUMENT;
  size = std::min(size, needed);
  std::memcpy(buffer, bytes.data(), size);
  return HOST_ST_OK;
}

host_status registry::set(std::u16string_view key, host_value_type type, const void* buffer,
                          int64_t size) {
  const auto found = values.find(key);
  if (found != values.end() && type_of(found->second) != type) return HOST_ST_WRONG_TYPE;

  const std::optional<value> decoded = decode(type, buffer, size);
  if (!decoded) return HOST_ST_BAD_ARGUMENT;
  values[std::u16string(key)] = *decoded;
  return HOST_ST_OK;
}

}  // namespace reference
