/*
 * Serves the image through tables of plain function pointers. The constructor fills the tables
 * with instances of `slot`, each of which forwards to a virtual method of the one current host.
 * Pools, events and threads live in lists owned by the host; the image holds pointers to their
 * base records and hands them back with later calls, and a destroy call removes the element at
 * that address. Registry, text and message calls are passed on to the registry, `render` and the
 * catalogue, with printed text ending in write_line.
 */
#include "reference_host/host.h"

#include <cpuid.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "reference_host/catalogue.h"
#include "reference_host/text.h"

namespace reference {
namespace {

// Plain function pointers carry no `this`, so the slots find their host here.
host* the_host = nullptr;

/// The plain function for a slot; the slot's type supplies `Result` and `Arguments`.
template <auto Service, class Result, class... Arguments>
Result slot(Arguments... arguments) noexcept {
  // The call through a member pointer is still virtual, so a derived host's override runs. An
  // exception that gets this far ends the process, because slot is noexcept.
  return (the_host->*Service)(arguments...);
}

template <class Object>
void destroy(std::list<Object>& objects, const void* record) {
  // std::list keeps an element's address while others come and go, so the address identifies it.
  // An unknown record removes nothing.
  objects.remove_if([&](const Object& object) { return &object == record; });
}

uint32_t processor_features() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // If leaf 1 is unavailable the outputs keep their zeros, which reads as no features.
  __get_cpuid(1, &eax, &ebx, &ecx, &edx);
  return ecx;
}

}  // namespace

host::host() {
  if (the_host) throw std::logic_error("a process has one host at a time");

  table.create_event = slot<&host::create_event>;
  table.create_pool = slot<&host::create_pool>;
  table.create_thread = slot<&host::create_thread>;
  table.current_task = slot<&host::current_task>;
  table.name_defined = slot<&host::name_defined>;
  table.zqNameValueGet = slot<&host::get>;
  table.zqNameValueSet = slot<&host::set>;
  table.message_sink = &log_;
  table.casemap = &casemap_;
  table.sysinfo = slot<&host::sysinfo>;
  table.text_conv = &text_conv_;
  table.default_task = &task_;

  task_.seed_material = reinterpret_cast<intptr_t>(this);
  task_.wait = slot<&host::wait>;
  log_.format = slot<&host::format>;
  log_.print = slot<&host::print>;
  log_.message = slot<&host::message>;
  casemap_.map_char = slot<&host::map_char>;
  transcoder_.convert = slot<&host::convert>;
  text_conv_.transcoder = &transcoder_;
  processor_.features = processor_features();

  registry.values[u"host.cpucount"] = QEBLONG{std::thread::hardware_concurrency()};
  registry.import_environment();
  // Set last, so that a constructor that throws leaves no pointer to a dead host.
  the_host = this;
}

// Lets another host be built. The slots have no host from here on, so the image must have made its
// last call.
host::~host() { the_host = nullptr; }

// Memory

host_pool* host::create_pool(host_table*, const host_pool_attr*, void*, const char*) {
  host_pool operations{};
  operations.destroy = slot<&host::destroy_pool>;
  operations.alloc = slot<&host::alloc>;
  operations.free = slot<&host::free>;
  operations.check = slot<&host::check>;
  // The caller gets the host_pool base of the new element; casting it back to `pool` in later
  // calls relies on its coming from here.
  return &pools_.emplace_back(operations);
}

void host::destroy_pool(host_pool* record) { destroy(pools_, static_cast<pool*>(record)); }

void* host::alloc(host_pool* record, int64_t bytes, uint32_t) {
  return static_cast<pool*>(record)->take(bytes);
}

void host::free(host_pool* record, void* block) { static_cast<pool*>(record)->give_back(block); }

host_status host::check(host_pool* record, int64_t, int64_t, int64_t) {
  // Compares addresses without reading the record, so the question can be put for a pool already
  // destroyed.
  const bool alive = std::ranges::any_of(pools_, [&](const pool& one) { return &one == record; });
  return alive ? HOST_ST_OK : HOST_ST_BAD_ARGUMENT;
}

// Threads

host_event* host::create_event(host_table*, const host_event_attr*, void*, const char*) {
  host_event operations{};
  operations.destroy = slot<&host::destroy_event>;
  operations.after_wait = slot<&host::after_wait>;
  return &events_.emplace_back(operations);
}

void host::after_wait(host_event* record) { static_cast<event*>(record)->clear(); }

void host::destroy_event(host_event* record) { destroy(events_, static_cast<event*>(record)); }

host_thread* host::create_thread(host_table*, host_thread_start* start, void*, const char*) {
  host_thread operations{};
  operations.destroy = slot<&host::destroy_thread>;
  // The image learns from a null pointer that a thread could not start; the exception must stop
  // here, as slot would end the process.
  try {
    return &threads_.emplace_back(operations, *start);
  } catch (const std::system_error&) {
    return nullptr;
  }
}

void host::destroy_thread(host_thread* record) { destroy(threads_, static_cast<thread*>(record)); }

host_task* host::current_task(host_table*) { return &task_; }

host_status host::wait(host_task*, int64_t count, host_event** events, int64_t, uint8_t all,
                       int32_t timeout) {
  return event::wait(std::span(events, count), all != 0, timeout);
}

// Registry

uint8_t host::name_defined(host_table*, const ZQChar* key, int64_t length) {
  return registry.values.contains(std::u16string_view(key, length));
}

host_status host::get(host_table*, const ZQChar* key, int64_t length, host_value_type type,
                      void* buffer, int64_t* size) {
  return registry.get(std::u16string_view(key, length), type, buffer, *size);
}

host_status host::set(host_table*, const ZQChar* key, int64_t length, int64_t, host_value_type type,
                      const void* buffer, int64_t size, int64_t, int64_t) {
  return registry.set(std::u16string_view(key, length), type, buffer, size);
}

// Text

host_status host::format(host_log*, const char16_t* pattern, int64_t, char16_t* buffer,
                         int64_t capacity, int64_t* written, const uint64_t* arguments) {
  *written = static_cast<int64_t>(render(pattern, arguments).copy(buffer, capacity));
  // A text that was cut still counts as success: with 12 units and a capacity of 10, copy writes
  // 10, adds no terminating zero, and *written is 10.
  return HOST_ST_OK;
}

host_status host::print(host_log*, int64_t level, const char16_t* pattern, int64_t,
                        const uint64_t* arguments) {
  write_line(level, to_utf8(render(pattern, arguments)));
  return HOST_ST_OK;
}

host_status host::message(host_log*, int64_t severity, int64_t number, const uint64_t* arguments) {
  write_line(severity, to_utf8(catalogue_text(static_cast<uint32_t>(number), arguments)));
  return HOST_ST_OK;
}

void host::write_line(int64_t level, const std::string& line) {
  constexpr const char* PREFIXES[] = {"", "info: ", "note: ", "warning: ", "error: "};
  // Levels beyond either end take the nearest prefix; the five entries must match the levels from
  // plain to error.
  const char* prefix = PREFIXES[std::clamp<int64_t>(level, HOST_LEVEL_PLAIN, HOST_LEVEL_ERROR)];
  std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}

uint32_t host::map_char(host_casemap*, uint32_t unit, int32_t direction) {
  return direction == HOST_CASE_UPPER ? to_upper(static_cast<char16_t>(unit)) : unit;
}

host_status host::convert(host_transcoder*, const char* text, int64_t length, char16_t* buffer,
                          int64_t capacity, int64_t* written, int64_t) {
  // Capacity and result count bytes while `length` counts chars: 5 chars become 5 units, or 10
  // bytes.
  const int64_t bytes = length * int64_t{sizeof(char16_t)};
  if (length < 0 || capacity < bytes) return HOST_ST_BAD_ARGUMENT;
  std::ranges::copy(widen(std::string_view(text, length)), buffer);
  *written = bytes;
  return HOST_ST_OK;
}

// System information

void host::sysinfo(int32_t kind, void* buffer, uint32_t selector) {
  // A query that matches none of the three leaves the buffer as it was.
  const auto asks = [&](host_query query) {
    return kind == query.kind && selector == query.selector;
  };

  if (asks(HOST_QUERY_CLOCK)) {
    const std::chrono::duration<double> now = std::chrono::steady_clock::now().time_since_epoch();
    *static_cast<host_clock_record*>(buffer) = {.now = now.count(), .origin = 0};
  } else if (asks(HOST_QUERY_SYSTEM)) {
    static_cast<host_system_record*>(buffer)->seed_material =
        std::chrono::system_clock::now().time_since_epoch().count();
  } else if (asks(HOST_QUERY_CPU)) {
    // Points into the host, so it is valid only while the host lives.
    static_cast<host_cpu_record*>(buffer)->processor = &processor_;
  }
}

}  // namespace reference
