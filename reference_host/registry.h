#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "host/records.h"

namespace reference {

/// The name/value registry. To the image a key keeps the type that it was created with; the
/// program that owns the host may do as it likes with `values`.
struct registry {
  using value = std::variant<double, QEBLONG, std::u16string>;

  std::map<std::u16string, value, std::less<>> values;

  /// Stores each environment variable NAME as the text of the key "OSENV.NAME".
  void import_environment();

  /// A text that is longer than the buffer is shortened.
  host_status get(std::u16string_view key, host_value_type type, void* buffer, int64_t& size) const;
  host_status set(std::u16string_view key, host_value_type type, const void* buffer, int64_t size);
};

}  // namespace reference
