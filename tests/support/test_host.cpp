/*
 * Puts a recording and refusing layer over the reference host. Most overrides note the request,
 * ask refuses whether to turn it down, and otherwise pass it to the base class. Pools, events and
 * threads are counted in alive_ as they come and go, while blocks_ keeps the pool and size of each
 * block, so alive() shows what has not been given back. The constructor publishes the host's table
 * in host_services, a single pointer that two hosts alive at once would overwrite for each other.
 * On top of this, for_each_refusal repeats a scenario on fresh hosts, moving the refusal one
 * request further each time.
 */
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>

#include "host/table.h"

namespace {

template <class Bytes>
bool all_zero(const Bytes& bytes) {
  return std::ranges::all_of(bytes, [](std::byte b) { return b == std::byte{}; });
}

/// A thread's own function and argument, with something to run first.
struct detour {
  std::function<void()> first;
  host_thread_start start;

  static int32_t run(void* argument) {
    // Takes over the detour allocated in create_thread, which is thus freed once the thread's own
    // function has returned.
    const std::unique_ptr<detour> self(static_cast<detour*>(argument));
    self->first();
    return self->start.function(self->start.argument);
  }
};

}  // namespace

test_host::test_host() {
  registry.values.clear();
  host_services = &table;
}

// Runs before the base class and its table are destroyed, so host_services is not left pointing at
// a dead table.
test_host::~test_host() { host_services = nullptr; }

void test_host::refuse(service which) {
  refuses = [which](service asked) { return asked == which; };
}

test_host::census test_host::alive() const {
  census now = alive_;
  // Blocks are counted from the map because they can also vanish with their pool, without a call
  // to free.
  now.blocks = static_cast<int>(blocks_.size());
  return now;
}

host_pool* test_host::create_pool(host_table* self, const host_pool_attr* attributes, void* parent,
                                  const char* name) {
  EXPECT_TRUE(all_zero(attributes->reserved_04));
  calls.push_back((testing::Message() << "create_pool '" << name << "' " << std::hex
                                      << attributes->flags << (parent ? " under a parent" : ""))
                      .GetString());
  if (refuses(service::pool)) return nullptr;
  ++alive_.pools;
  return host::create_pool(self, attributes, parent, name);
}

void test_host::destroy_pool(host_pool* pool) {
  calls.emplace_back("destroy_pool");
  --alive_.pools;
  // Blocks still in the pool leave the census here, with neither a "free" entry in calls nor a
  // call to on_free.
  std::erase_if(blocks_, [&](const auto& block) { return block.second.pool == pool; });
  host::destroy_pool(pool);
}

void* test_host::alloc(host_pool* pool, int64_t bytes, uint32_t flags) {
  EXPECT_EQ(flags, 0x80000000);
  // Noted ahead of the refusal, so calls lists refused requests too.
  calls.push_back("alloc " + std::to_string(bytes));
  if (refuses(service::block)) return nullptr;
  void* block = host::alloc(pool, bytes, flags);
  blocks_[block] = {pool, bytes};
  return block;
}

void test_host::free(host_pool* pool, void* block) {
  const int64_t bytes = blocks_[block].bytes;
  calls.push_back("free " + std::to_string(bytes));
  // Must come before the block is released, since the observer may read its contents.
  if (on_free) on_free(block, bytes);
  blocks_.erase(block);
  host::free(pool, block);
}

// Fails on a negative first argument, so that tests can see both outcomes.
host_status test_host::check(host_pool* pool, int64_t a, int64_t b, int64_t c) {
  calls.push_back((testing::Message() << "check " << a << ' ' << b << ' ' << c).GetString());
  return a < 0 ? REFUSED : host::check(pool, a, b, c);
}

host_event* test_host::create_event(host_table* self, const host_event_attr* attributes,
                                    void* parent, const char* name) {
  EXPECT_TRUE(all_zero(attributes->reserved_00) && !parent);
  EXPECT_STREQ(name, "vemra exit event");
  calls.emplace_back("create_event");
  if (refuses(service::event)) return nullptr;
  ++alive_.events;
  return host::create_event(self, attributes, parent, name);
}

void test_host::after_wait(host_event* event) {
  calls.emplace_back("after_wait");
  host::after_wait(event);
}

void test_host::destroy_event(host_event* event) {
  calls.emplace_back("destroy_event");
  --alive_.events;
  host::destroy_event(event);
}

host_thread* test_host::create_thread(host_table* self, host_thread_start* start, void* parent,
                                      const char* name) {
  EXPECT_TRUE(start->flags == 0x80000000 && !parent);
  EXPECT_STREQ(name, "vemra worker thread");
  calls.emplace_back("create_thread");
  if (refuses(service::thread)) return nullptr;
  ++alive_.threads;

  // Works on a copy, so the caller's record keeps its own function and argument.
  host_thread_start routed = *start;
  if (before_thread_function) {
    routed.function = detour::run;
    // The hook and the start record are both copied, so the new thread depends neither on the
    // caller's record nor on later changes to before_thread_function.
    routed.argument = new detour{before_thread_function, *start};
  }
  return host::create_thread(self, &routed, parent, name);
}

void test_host::destroy_thread(host_thread* thread) {
  calls.emplace_back("destroy_thread");
  --alive_.threads;
  host::destroy_thread(thread);
}

host_task* test_host::current_task(host_table* self) {
  return has_current_task ? host::current_task(self) : nullptr;
}

host_status test_host::wait(host_task* task, int64_t count, host_event** events, int64_t reserved,
                            uint8_t all, int32_t timeout) {
  EXPECT_TRUE(reserved == 0 && all == 1 && timeout == -1);
  calls.push_back("wait " + std::to_string(count));
  // A refused wait returns at once, so the threads behind the events may still be running.
  return refuses(service::wait) ? REFUSED : host::wait(task, count, events, reserved, all, timeout);
}

// A refused read scribbles on the buffer, as a careless host might.
host_status test_host::get(host_table* self, const ZQChar* key, int64_t length,
                           host_value_type type, void* buffer, int64_t* size) {
  if (!refuses(service::get)) return host::get(self, key, length, type, buffer, size);
  // Relies on *size holding the buffer's capacity in bytes on entry.
  std::fill_n(static_cast<char*>(buffer), *size, 'Z');
  return REFUSED;
}

host_status test_host::set(host_table* self, const ZQChar* key, int64_t length, int64_t mode,
                           host_value_type type, const void* buffer, int64_t size, int64_t a,
                           int64_t b) {
  EXPECT_TRUE(mode == 1 && a == 0 && b == 0);
  return refuses(service::set) ? REFUSED
                               : host::set(self, key, length, mode, type, buffer, size, a, b);
}

host_status test_host::print(host_log* log, int64_t level, const char16_t* pattern,
                             int64_t reserved, const uint64_t* arguments) {
  EXPECT_EQ(reserved, 0);
  // Differs by one from the status of a refused message, so a test can tell which of the two a
  // caller passed on.
  return refuses(service::print) ? REFUSED + 1
                                 : host::print(log, level, pattern, reserved, arguments);
}

host_status test_host::message(host_log* log, int64_t severity, int64_t number,
                               const uint64_t* arguments) {
  EXPECT_EQ(number, static_cast<int32_t>(number)) << "a message number is sign-extended";
  // Keeps the low 32 bits: a sign-extended 0xFFFFFFFF80001234 is stored as 0x80001234.
  messages.push_back(static_cast<uint32_t>(number));
  return refuses(service::message) ? REFUSED : host::message(log, severity, number, arguments);
}

host_status test_host::convert(host_transcoder* self, const char* text, int64_t length,
                               char16_t* buffer, int64_t capacity, int64_t* written,
                               int64_t reserved) {
  return refuses(service::convert)
             ? REFUSED
             : host::convert(self, text, length, buffer, capacity, written, reserved);
}

void test_host::sysinfo(int32_t kind, void* buffer, uint32_t selector) {
  // The base class fills the record first, so whatever a test does not replace keeps the base's
  // answer.
  host::sysinfo(kind, buffer, selector);
  // With a clock of 2.5 the record holds now = 66.5 and origin = 64, and only their difference
  // gives 2.5 back.
  if (selector == HOST_QUERY_CLOCK.selector && clock) {
    // An origin other than 0 shows whether it is subtracted.
    *static_cast<host_clock_record*>(buffer) = {.now = clock() + 64, .origin = 64};
  } else if (selector == HOST_QUERY_SYSTEM.selector && system_seed_material) {
    static_cast<host_system_record*>(buffer)->seed_material = *system_seed_material;
  } else if (selector == HOST_QUERY_CPU.selector && processor) {
    // Points into the optional itself, so processor must stay set and unchanged while the caller
    // uses the record.
    static_cast<host_cpu_record*>(buffer)->processor = &*processor;
  }
}

void test_host::write_line(int64_t level, const std::string& line) {
  lines.push_back(std::to_string(level) + "|" + line);
}

void for_each_refusal(const std::function<void(const refusal_run&)>& scenario) {
  for (const bool for_good : {false, true}) {
    for (int first = 0;; ++first) {
      SCOPED_TRACE(testing::Message() << "refusing request " << first << (for_good ? " on" : ""));
      std::vector<service> refused;
      int next = 0;
      const auto policy = [&](service asked) {
        // Depends on the order of the enumerators: pool to wait come first and are counted, while
        // get and those after it are let through uncounted.
        if (asked > service::wait) return false;
        const int number = next++;
        // With first = 2 and five requests numbered from 0, the single mode refuses number 2
        // alone, and the other refuses 2, 3 and 4.
        const bool refuse = for_good ? number >= first : number == first;
        if (refuse) refused.push_back(asked);
        return refuse;
      };

      // Declared after next and refused so that it is destroyed before them; its copy of the
      // policy refers to both.
      test_host host;
      // The policy is installed only when the scenario calls arm, so requests made during its
      // preparation are neither counted nor refused.
      scenario({host, [&] { host.refuses = policy; }, refused});
      // No refusal means that the run made at most `first` counted requests, so every position has
      // been tried. A scenario that always makes three is run with first = 0 to 3, and the last
      // run ends the loop.
      if (refused.empty()) {
        EXPECT_GT(first, 0) << "the scenario asked the host for nothing";
        break;
      }
    }
  }
}
