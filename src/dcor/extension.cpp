// The extension object and its instances. dcor/records.h says what each slot promises.

#include "dcor/extension.h"

#include <cstring>

#include "dcor/compute.h"
#include "host/pool.h"
#include "host/table.h"

namespace {

constexpr char DESCRIPTION[] = "Distance Correlation Functions";
// With its terminating null the text fills the field exactly, so the memcpy in `vemra_ext_create`
// neither overruns the field nor leaves part of it unset.
static_assert(sizeof DESCRIPTION == sizeof vemra_extension::description);

host_pool* create_pool(host_table* host, uint32_t flags, void* parent, const char* name) {
  const host_pool_attr attributes{.flags = flags, .reserved_04 = {}};
  return host->create_pool(host, &attributes, parent, name);
}

// Null for a null handle or one without state, so callers have one case to handle: the check
// reports 1, and compute passes the null on to `vemra_compute`.
host_pool* instance_pool_of(const vemra_instance_ops* handle) {
  return handle && handle->state ? handle->state->instance_pool : nullptr;
}

// Field by field, because the gaps in the record are the host's.
void vemra_options_default(vemra_options* options) {
  options->method = VEMRA_METHOD_EXACT;
  options->nprojections = 100;
  options->stream = nullptr;
  options->test = VEMRA_TEST_GAMMA;
  options->npermutations = 100;
  options->nthreads = 1;
}

int32_t vemra_instance_defaults(vemra_instance_ops* /*handle*/, vemra_options* options) {
  vemra_options_default(options);
  return 0;
}

vemra_status vemra_instance_compute(vemra_instance_ops* handle, const vemra_matrix* x,
                                    const vemra_matrix* y, const vemra_options* options,
                                    vemra_stats* stats, vemra_pvalue* pvalue) {
  // Must come before the copies below, which dereference all three. `stats` and `pvalue` are
  // handed on unchecked here.
  if (!x || !y || !options) return VEMRA_NO_RESOURCE;
  // On copies, so that what has been checked cannot change during the computation.
  return vemra_compute(instance_pool_of(handle), vemra_matrix(*x), vemra_matrix(*y),
                       vemra_options(*options), stats, pvalue);
}

// Clears the caller's handle at the end, so a second call through the same address returns at
// once. The extension must still exist, because its pool is reached through the state and takes
// back both records.
void vemra_instance_destroy(vemra_instance_ops** handle_address) {
  if (!handle_address || !*handle_address) return;
  vemra_instance_ops* handle = *handle_address;

  if (vemra_instance_state* state = handle->state) {
    if (host_pool* pool = state->instance_pool) pool->destroy(pool);
    // The pool is held in a local because freeing the state gives up the record that leads to it,
    // and the handle still has to be freed after that.
    if (host_pool* pool = state->extension ? state->extension->pool : nullptr) {
      pool->free(pool, state);
      pool->free(pool, handle);
    }
  }
  *handle_address = nullptr;
}

// Returns 0 only when there is an instance pool and the host's check of it gives HOST_ST_OK; a
// missing pool counts as a failure, 1.
int32_t vemra_instance_check(vemra_instance_ops* handle, int64_t a, int64_t b, int64_t c) {
  host_pool* pool = instance_pool_of(handle);
  return pool && pool->check(pool, a, b, c) == HOST_ST_OK ? 0 : 1;
}

// Two pools are involved: the state lies in the extension's pool and owns a new pool created
// without a parent. If the state cannot be allocated, that new pool is destroyed here, as nothing
// else would hold a pointer to it.
vemra_instance_state* create_instance_state(vemra_extension* extension) {
  host_pool* pool =
      create_pool(host_services, HOST_POOL_INSTANCE, nullptr, "zqvemra instance pool");
  if (!pool) return nullptr;

  auto* state = pool_alloc<vemra_instance_state>(extension->pool);
  if (!state) {
    pool->destroy(pool);
    return nullptr;
  }
  *state = {.instance_pool = pool, .extension = extension};
  return state;
}

// Needs a stored host table, because the instance pool is created through `host_services` and not
// through the table that made the extension.
vemra_instance_ops* vemra_instance_create(vemra_extension* extension) {
  if (!extension || !extension->pool || !host_services) return nullptr;

  auto* handle = pool_alloc<vemra_instance_ops>(extension->pool);
  if (!handle) return nullptr;

  vemra_instance_state* state = create_instance_state(extension);
  if (!state) {
    // `create_instance_state` has already undone its own steps, so only the handle is left to give
    // back.
    extension->pool->free(extension->pool, handle);
    return nullptr;
  }
  *handle = {.state = state,
             .defaults = vemra_instance_defaults,
             .compute = vemra_instance_compute,
             .destroy = vemra_instance_destroy,
             .check = vemra_instance_check};
  return handle;
}

int32_t vemra_ext_interface_version(vemra_extension* /*extension*/, int64_t* a, int64_t* b,
                                    int64_t* c) {
  *a = VEMRA_INTERFACE_MAJOR;
  *b = VEMRA_INTERFACE_MINOR;
  *c = 1;
  return 0;
}

int32_t vemra_ext_version(vemra_extension* /*extension*/, int64_t* a, int64_t* b, int64_t* c) {
  *a = 1;
  *b = 0;
  *c = 0;
  return 0;
}

// The extension lies in the very pool destroyed here, so its pointer is dead afterwards. Instances
// have to be destroyed first, since their handles and states come from this pool too.
int32_t vemra_ext_destroy(vemra_extension* extension) {
  if (extension && extension->pool) extension->pool->destroy(extension->pool);
  return 0;
}

}  // namespace

vemra_extension* vemra_ext_create(host_table* host, void* parent) {
  host_pool* pool = create_pool(host, HOST_POOL_EXTENSION, parent, "zqvemra pool");
  if (!pool) return nullptr;

  auto* extension = pool_alloc<vemra_extension>(pool);
  if (!extension) {
    // Nothing but the pool exists yet, so destroying it undoes everything.
    pool->destroy(pool);
    return nullptr;
  }
  std::memcpy(extension->description, DESCRIPTION, sizeof DESCRIPTION);
  extension->interface_version = vemra_ext_interface_version;
  extension->version = vemra_ext_version;
  extension->destroy = vemra_ext_destroy;
  extension->pool = pool;
  extension->create_instance = vemra_instance_create;
  return extension;
}
