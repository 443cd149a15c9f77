#pragma once

#include <cstdint>

#include "dcor/records.h"

/// The revision of the host's extension interface that the image is written for.
inline constexpr int64_t VEMRA_INTERFACE_MAJOR = 7;
inline constexpr int64_t VEMRA_INTERFACE_MINOR = 1;

/// The extension object in a pool of its own, or null with nothing left behind. Calls the host
/// through `host`, so it works before a table is stored.
vemra_extension* vemra_ext_create(host_table* host, void* parent);
