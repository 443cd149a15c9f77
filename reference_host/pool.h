#pragma once

#include <cstdint>
#include <unordered_set>

#include "host/records.h"

namespace reference {

/// A memory pool on the heap, which takes its remaining blocks with it.
class pool : public host_pool {
 public:
  explicit pool(const host_pool& operations) : host_pool(operations) {}
  pool(const pool&) = delete;
  pool& operator=(const pool&) = delete;
  ~pool();

  /// A zero-filled block, or null when memory has run out.
  void* take(int64_t bytes);

  /// Accepts null, and stops the program on a block that is not this pool's.
  void give_back(void* block);

 private:
  std::unordered_set<void*> blocks_;
};

}  // namespace reference
