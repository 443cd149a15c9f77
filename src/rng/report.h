#pragma once

#include <cstdint>
#include <optional>

#include "host/log.h"
#include "rng/status.h"

/// Applies the host's message options and counts the message against its limit. Gives the severity
/// at which to send it, never below a note, or nothing when it is to be dropped.
std::optional<int32_t> rng_admit_message(int32_t severity);

/// Sends a catalogue message if the host's options let it through; with none set, only errors
/// pass. Returns the sink's status, or 0 when nothing was sent.
template <class... Arguments>
host_status rng_report(int32_t severity, rng_status number, Arguments... arguments) {
  host_log* log = host_sink();
  if (!log) return HOST_ST_OK;
  const std::optional<int32_t> admitted = rng_admit_message(severity);
  if (!admitted) return HOST_ST_OK;

  const host_status status = host_log_message(log, *admitted, number, arguments...);
  host_log_status(status);
  return status;
}
