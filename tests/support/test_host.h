#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "reference_host/host.h"

/// The services that a test can have refused.
enum class service { pool, block, event, thread, wait, get, set, print, message, convert };

/// What a refused service answers when it answers with a status.
inline constexpr auto REFUSED = static_cast<host_status>(0x80001234);

/// The reference host, watched: it records what it is asked, checks the arguments that never vary,
/// and refuses what a test tells it to. It starts with an empty registry, and serves the copy of
/// the library that is linked into the tests as well.
class test_host : public reference::host {
 public:
  test_host();
  ~test_host() override;

  /// Asked before each service.
  std::function<bool(service)> refuses = [](service) { return false; };
  void refuse(service which);

  /// Replacements for the machine's facts.
  std::function<double()> clock;
  std::optional<host_processor> processor;
  std::optional<int64_t> system_seed_material;
  bool has_current_task = true;
  /// Runs on each new thread ahead of the thread's function.
  std::function<void()> before_thread_function;

  /// Requests for memory and threads in order, such as "alloc 152" and "free 152".
  std::vector<std::string> calls;
  /// Printed lines and messages in order, each as "level|text".
  std::vector<std::string> lines;
  /// The numbers of the messages among them.
  std::vector<uint32_t> messages;

  struct census {
    int pools = 0;
    int blocks = 0;
    int events = 0;
    int threads = 0;

    bool operator==(const census&) const = default;
  };
  /// What has been created and not yet given back.
  census alive() const;

  /// Sees each block just before it is freed.
  std::function<void(const void* block, int64_t bytes)> on_free;

 protected:
  host_pool* create_pool(host_table*, const host_pool_attr*, void*, const char*) override;
  void destroy_pool(host_pool*) override;
  void* alloc(host_pool*, int64_t, uint32_t) override;
  void free(host_pool*, void*) override;
  host_status check(host_pool*, int64_t, int64_t, int64_t) override;
  host_event* create_event(host_table*, const host_event_attr*, void*, const char*) override;
  void after_wait(host_event*) override;
  void destroy_event(host_event*) override;
  host_thread* create_thread(host_table*, host_thread_start*, void*, const char*) override;
  void destroy_thread(host_thread*) override;
  host_task* current_task(host_table*) override;
  host_status wait(host_task*, int64_t, host_event**, int64_t, uint8_t, int32_t) override;
  host_status get(host_table*, const ZQChar*, int64_t, host_value_type, void*, int64_t*) override;
  host_status set(host_table*, const ZQChar*, int64_t, int64_t, host_value_type, const void*,
                  int64_t, int64_t, int64_t) override;
  host_status print(host_log*, int64_t, const char16_t*, int64_t, const uint64_t*) override;
  host_status message(host_log*, int64_t, int64_t, const uint64_t*) override;
  host_status convert(host_transcoder*, const char*, int64_t, char16_t*, int64_t, int64_t*,
                      int64_t) override;
  void sysinfo(int32_t, void*, uint32_t) override;
  void write_line(int64_t, const std::string&) override;

 private:
  struct block_facts {
    host_pool* pool;
    int64_t bytes;
  };
  std::map<void*, block_facts> blocks_;
  census alive_;
};

/// Runs `scenario` on a new host for each way of running out: the first request for a pool, block,
/// event, thread or wait is refused, then the second, and so on until a run meets no refusal; once
/// with that request alone refused, and once with all from there on. Before it starts on the work
/// under test the scenario calls `arm`; `refused` then lists what was refused.
struct refusal_run {
  test_host& host;
  std::function<void()> arm;
  const std::vector<service>& refused;
};
void for_each_refusal(const std::function<void(const refusal_run&)>& scenario);
