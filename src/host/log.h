// Calls into the host's message sink. The forwarders expect a sink; their callers test for one.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <type_traits>

#include "host/table.h"

/// The sink of the moment, or null when the host wants silence.
inline host_log* host_sink() { return host_services->message_sink; }

/// A value as it travels to the sink: signed integers sign-extended, unsigned ones zero-extended.
template <class Value>
uint64_t host_log_slot(Value value) {
  if constexpr (std::is_integral_v<Value>) {
    return static_cast<uint64_t>(value);
  } else {
    return std::bit_cast<uint64_t>(value);
  }
}

/// An argument list. It always ends in a spare zero, which traces and dumps owe the host.
template <class... Values>
std::array<uint64_t, sizeof...(Values) + 1> host_log_slots(Values... values) {
  return {host_log_slot(values)..., 0};
}

/// Formats into `buffer`, without a terminator, and sets `written` to the number of units.
template <class... Values>
host_status host_log_write(host_log* log, const char16_t* format, std::span<char16_t> buffer,
                           int64_t& written, Values... values) {
  return log->format(log, format, 0, buffer.data(), std::ssize(buffer), &written,
                     host_log_slots(values...).data());
}

template <class... Values>
host_status host_log_printf(host_log* log, int32_t level, const char16_t* format,
                            Values... values) {
  return log->print(log, level, format, 0, host_log_slots(values...).data());
}

template <class... Values>
host_status host_log_message(host_log* log, int32_t severity, uint32_t number, Values... values) {
  return log->message(log, severity, static_cast<int32_t>(number),
                      host_log_slots(values...).data());
}

/// Tells the host of a status that it returned itself: a status is also a catalogue number.
/// Does nothing for HOST_ST_OK, or without a sink.
inline void host_log_status(host_status status) {
  host_log* log = host_sink();
  if (log && status != HOST_ST_OK) host_log_message(log, HOST_LEVEL_ERROR, status);
}
