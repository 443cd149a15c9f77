#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "host/records.h"

/// `count` zero-filled objects in one block of the pool, or null when the host refuses.
template <class T>
T* pool_alloc(host_pool* pool, int64_t count = 1) {
  return static_cast<T*>(pool->alloc(pool, count * int64_t{sizeof(T)}, HOST_ALLOC_ZEROED));
}

/// Blocks that go back to their pool when the scope ends, in the order in which they were taken.
///
/// After one refusal it asks the host for nothing more, so a caller can take all that it needs and
/// then test `refused()` once.
template <int Capacity>
class pool_scope {
 public:
  explicit pool_scope(host_pool* pool) : pool_(pool) {}
  pool_scope(const pool_scope&) = delete;
  pool_scope& operator=(const pool_scope&) = delete;

  ~pool_scope() {
    for (void* block : blocks_) free_now(block);
  }

  template <class T>
  T* take(int64_t count) {
    return adopt(refused_ ? nullptr : pool_alloc<T>(pool_, count));
  }

  /// Takes over a block that came from the same pool; null counts as a refusal.
  template <class T>
  T* adopt(T* block) {
    refused_ = refused_ || !block;
    blocks_[count_++] = block;
    return block;
  }

  bool refused() const { return refused_; }

  /// Frees a block ahead of the others. Accepts null.
  void free_now(void* block) {
    if (!block) return;
    abandon(block);
    pool_->free(pool_, block);
  }

  /// Leaves a block in the pool, to go when the pool does.
  void abandon(void* block) { std::ranges::replace(blocks_, block, nullptr); }

 private:
  host_pool* pool_;
  std::array<void*, Capacity> blocks_{};
  int count_ = 0;
  bool refused_ = false;
};
