#pragma once

#include "host/records.h"

/// The table of the latest loading export, through which every host call goes. Null until then;
/// never owned, and written and read without a lock.
inline constinit host_table* host_services = nullptr;
