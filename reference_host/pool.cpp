#include "reference_host/pool.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace reference {
namespace {

// The last bits of the image's sums depend on where an array starts. Starting every block on the
// same boundary makes them repeat from run to run.
constexpr std::align_val_t BLOCK_ALIGNMENT{64};

}  // namespace

pool::~pool() {
  for (void* block : blocks_) ::operator delete(block, BLOCK_ALIGNMENT);
}

void* pool::take(int64_t bytes) {
  void* block = ::operator new(bytes, BLOCK_ALIGNMENT, std::nothrow);
  if (!block) return nullptr;
  blocks_.insert(block);
  return std::memset(block, 0, bytes);
}

void pool::give_back(void* block) {
  if (!block) return;
  if (blocks_.erase(block) == 0) {
    std::fputs("a block was freed twice, or to the wrong pool\n", stderr);
    std::abort();
  }
  ::operator delete(block, BLOCK_ALIGNMENT);
}

}  // namespace reference
