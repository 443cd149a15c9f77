#pragma once

#include <cstdint>

#include "host/table.h"

/// `host_task::wait` on `task`, or failing that on the current task, or on the default one. The
/// table itself may stand for "no task". Gives HOST_ST_BAD_ARGUMENT when the host has none at all.
inline host_status host_wait_events(host_task* task, int64_t count, host_event** events,
                                    int64_t reserved, uint8_t all, int32_t timeout) {
  const auto is_task = [](const void* candidate) {
    return candidate && candidate != host_services;
  };
  if (!is_task(task)) task = host_services->current_task(host_services);
  if (!is_task(task)) task = host_services->default_task;
  return task ? task->wait(task, count, events, reserved, all, timeout) : HOST_ST_BAD_ARGUMENT;
}
