#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "host/records.h"
#include "reference_host/pool.h"
#include "reference_host/registry.h"
#include "reference_host/threads.h"

namespace reference {

/// A small, real host for the image. Each service is a virtual function with the arguments of its
/// slot, so that a derived host can watch or change it.
///
/// `sysinfo` takes no table and so cannot tell two hosts apart: a process has one host at a time,
/// and one thread at a time calls it.
class host {
 public:
  /// Starts with "host.cpucount" and the "OSENV." keys in the registry.
  host();
  host(const host&) = delete;
  host& operator=(const host&) = delete;
  /// Joins the threads and releases the pools that were left to it.
  virtual ~host();

  host_table table{};
  reference::registry registry;

 protected:
  virtual host_pool* create_pool(host_table*, const host_pool_attr*, void* parent,
                                 const char* name);
  virtual void destroy_pool(host_pool*);
  virtual void* alloc(host_pool*, int64_t bytes, uint32_t flags);
  virtual void free(host_pool*, void* block);
  virtual host_status check(host_pool*, int64_t a, int64_t b, int64_t c);

  virtual host_event* create_event(host_table*, const host_event_attr*, void* parent,
                                   const char* name);
  virtual void after_wait(host_event*);
  virtual void destroy_event(host_event*);
  virtual host_thread* create_thread(host_table*, host_thread_start*, void* parent,
                                     const char* name);
  virtual void destroy_thread(host_thread*);
  virtual host_task* current_task(host_table*);
  virtual host_status wait(host_task*, int64_t count, host_event** events, int64_t reserved,
                           uint8_t all, int32_t timeout);

  virtual uint8_t name_defined(host_table*, const ZQChar* key, int64_t length);
  virtual host_status get(host_table*, const ZQChar* key, int64_t length, host_value_type,
                          void* buffer, int64_t* size);
  virtual host_status set(host_table*, const ZQChar* key, int64_t length, int64_t mode,
                          host_value_type, const void* buffer, int64_t size, int64_t reserved_a,
                          int64_t reserved_b);

  virtual host_status format(host_log*, const char16_t* pattern, int64_t reserved, char16_t* buffer,
                             int64_t capacity, int64_t* written, const uint64_t* arguments);
  virtual host_status print(host_log*, int64_t level, const char16_t* pattern, int64_t reserved,
                            const uint64_t* arguments);
  virtual host_status message(host_log*, int64_t severity, int64_t number,
                              const uint64_t* arguments);
  virtual uint32_t map_char(host_casemap*, uint32_t unit, int32_t direction);
  virtual host_status convert(host_transcoder*, const char* text, int64_t length, char16_t* buffer,
                              int64_t capacity, int64_t* written, int64_t reserved);

  virtual void sysinfo(int32_t kind, void* buffer, uint32_t selector);

  /// Where printed lines and messages end up: the standard error stream.
  virtual void write_line(int64_t level, const std::string& line);

 private:
  host_task task_{};
  host_log log_{};
  host_casemap casemap_{};
  host_transcoder transcoder_{};
  host_text_conv text_conv_{};
  host_processor processor_{};

  // Threads come last so that they are joined before their events and memory go.
  std::list<pool> pools_;
  std::list<event> events_;
  std::list<thread> threads_;
};

}  // namespace reference
