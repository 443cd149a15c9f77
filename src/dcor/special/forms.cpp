#include "dcor/special/forms.h"

#include <cpuid.h>

#include <atomic>

namespace {

enum class support : uint8_t { unknown, absent, present };

bool detect_avx() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  __get_cpuid(1, &eax, &ebx, &ecx, &edx);
  if (!(ecx & bit_AVX) || !(ecx & bit_OSXSAVE)) return false;

  // The operating system must also save both halves of the registers.
  constexpr unsigned SAVES_XMM_AND_YMM = 0x6;
  asm volatile("xgetbv" : "=a"(eax), "=d"(edx) : "c"(0));
  return (eax & SAVES_XMM_AND_YMM) == SAVES_XMM_AND_YMM;
}

}  // namespace

bool vec_has_avx() {
  // Threads that race here all find the same answer.
  static constinit std::atomic<support> known = support::unknown;
  support answer = known.load(std::memory_order_relaxed);
  if (answer == support::unknown) {
    answer = detect_avx() ? support::present : support::absent;
    known.store(answer, std::memory_order_relaxed);
  }
  return answer == support::present;
}
