#include "rng/rdrand.h"

#include "host/system.h"

namespace {

/// Intel's advice: ten failures in a row mean that the generator is broken, not busy.
constexpr int ATTEMPTS = 10;

template <class Word>
Word rdrand() {
  for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
    Word word = 0;
    bool delivered = false;
    asm volatile("rdrand %0" : "=r"(word), "=@ccc"(delivered));
    if (delivered) return word;
  }
  return 0;
}

}  // namespace

bool rng_rdrand_available() {
  const host_processor* processor = host_cpu_facts().processor;
  return processor && processor->status == 0 && (processor->features & HOST_CPU_RDRAND) != 0;
}

uint32_t rng_rdrand32() { return rdrand<uint32_t>(); }
uint64_t rng_rdrand64() { return rdrand<uint64_t>(); }
