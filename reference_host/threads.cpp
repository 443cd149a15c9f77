/*
 * Implements events and threads on the standard library. All events share one lock and one
 * condition variable: `set` raises a flag and wakes every waiter, and each then tests its own
 * events again. A thread runs its function and then sets its exit event, if it has one.
 */
#include "reference_host/threads.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace reference {
namespace {

// One lock for all events, so that a wait can watch several at once.
std::mutex events_lock;
std::condition_variable event_was_set;

}  // namespace

void event::set() {
  const std::lock_guard guard(events_lock);
  is_set_ = true;
  event_was_set.notify_all();
}

void event::clear() {
  const std::lock_guard guard(events_lock);
  is_set_ = false;
}

host_status event::wait(std::span<host_event* const> events, bool all, int32_t timeout_ms) {
  const auto is_set = [](const host_event* one) { return static_cast<const event*>(one)->is_set_; };
  const auto satisfied = [&] {
    return all ? std::ranges::all_of(events, is_set) : std::ranges::any_of(events, is_set);
  };

  // A zero time-out tests without blocking. With an empty list, a wait for all succeeds at once,
  // while a wait for any can only time out or last forever.
  std::unique_lock guard(events_lock);
  if (timeout_ms < 0) {
    event_was_set.wait(guard, satisfied);
  } else if (!event_was_set.wait_for(guard, std::chrono::milliseconds(timeout_ms), satisfied)) {
    return WAIT_TIMED_OUT;
  }
  return HOST_ST_OK;
}

// `start` is copied, since the caller's may be gone before the thread reads it. The exit event
// must still exist when the function returns.
thread::thread(const host_thread& operations, const host_thread_start& start)
    : host_thread(operations), thread_([start] {
        start.function(start.argument);
        if (start.exit_event) static_cast<event*>(start.exit_event)->set();
      }) {}

}  // namespace reference
