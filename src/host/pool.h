#pragma once

#include <cstdint>

#include "host/records.h"

/// `count` zero-filled objects in one block of the pool, or null when the host refuses.
template <class T>
T* pool_alloc(host_pool* pool, int64_t count = 1) {
  return static_cast<T*>(pool->alloc(pool, count * int64_t{sizeof(T)}, HOST_ALLOC_ZEROED));
}
