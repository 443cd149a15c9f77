#pragma once

#include <cstdint>
#include <span>
#include <thread>

#include "host/records.h"

namespace reference {

inline constexpr host_status WAIT_TIMED_OUT = 1;

/// An event that stays set until it is cleared.
class event : public host_event {
 public:
  explicit event(const host_event& operations) : host_event(operations) {}

  void set();
  void clear();

  /// Waits for all the events, or for any one; a negative time-out means none.
  static host_status wait(std::span<host_event* const> events, bool all, int32_t timeout_ms);

 private:
  bool is_set_ = false;
};

/// A running thread that sets its exit event when its function returns. Destruction joins it.
class thread : public host_thread {
 public:
  thread(const host_thread& operations, const host_thread_start& start);

 private:
  std::jthread thread_;
};

}  // namespace reference
