#pragma once

#include <cstdint>
#include <string>

namespace reference {

/// The text of a catalogue message, with its arguments filled in.
std::u16string catalogue_text(uint32_t number, const uint64_t* arguments);

}  // namespace reference
