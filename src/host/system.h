// Facts about the machine, asked of the host afresh on each call. What the host leaves unfilled
// reads as zero.
#pragma once

#include "host/table.h"

template <class Record>
Record host_ask(host_query query) {
  Record record{};
  host_services->sysinfo(query.kind, &record, query.selector);
  return record;
}

inline double host_clock_seconds() {
  const auto clock = host_ask<host_clock_record>(HOST_QUERY_CLOCK);
  return clock.now - clock.origin;
}

inline host_system_record host_system_info() {
  return host_ask<host_system_record>(HOST_QUERY_SYSTEM);
}

inline host_cpu_record host_cpu_facts() { return host_ask<host_cpu_record>(HOST_QUERY_CPU); }
