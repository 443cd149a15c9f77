// The image's four entry points. exports.def and exports.map list them for the linkers.

#include <cstring>

#include "dcor/extension.h"
#include "dcor/records.h"
#include "dcor/version.h"
#include "host/table.h"

extern "C" {

// Stores the table that `vemra_instance_create` reads later; while `host_services` is null, no
// instance can be made.
[[gnu::visibility("default")]] int32_t zqextent(host_table* host) {
  host_services = host;
  return 0;
}

[[gnu::visibility("default")]] int32_t zqextver(host_table* host, int64_t* a, int64_t* b) {
  *a = VEMRA_INTERFACE_MAJOR;
  *b = VEMRA_INTERFACE_MINOR;
  host_services = host;
  return 0;
}

// Leaves `host_services` as it is, since the extension's pool is created through `host` directly.
[[gnu::visibility("default")]] vemra_extension* zqvemra(host_table* host, void* parent) {
  return vemra_ext_create(host, parent);
}

// `buffer` needs room for the whole of `vemra_version`, whose size alone sets the length copied.
[[gnu::visibility("default")]] int32_t zqvercn1(int64_t* buffer) {
  std::memcpy(buffer, &vemra_version, sizeof vemra_version);
  return 0;
}
}
