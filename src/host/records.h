// The services table that the host hands to the image, and the objects it returns.
//
// Only the slots that the image uses are named. The host owns every record here; an operation
// takes its object first, and a null result is a failure. The image calls the host only from the
// thread that called the image.
#pragma once

#include <cstddef>
#include <cstdint>

/// Result of a host operation: 0, or a number that the host's message catalogue also knows.
using host_status = int32_t;

inline constexpr host_status HOST_ST_OK = 0;
inline constexpr auto HOST_ST_NOT_FOUND = static_cast<host_status>(0x803fc26a);
inline constexpr auto HOST_ST_WRONG_TYPE = static_cast<host_status>(0x803fc264);
/// Also what the registry may answer in place of HOST_ST_WRONG_TYPE.
inline constexpr auto HOST_ST_BAD_ARGUMENT = static_cast<host_status>(0x803fc009);

// Memory

inline constexpr uint32_t HOST_POOL_EXTENSION = 0x80000000;
inline constexpr uint32_t HOST_POOL_INSTANCE = 0x80000001;
inline constexpr uint32_t HOST_ALLOC_ZEROED = 0x80000000;

struct alignas(8) host_pool_attr {
  uint32_t flags;
  std::byte reserved_04[20];
};
static_assert(sizeof(host_pool_attr) == 24 && offsetof(host_pool_attr, flags) == 0);

struct host_pool {
  std::byte reserved_00[0x10];
  /// Ends the pool and releases every block still in it.
  void (*destroy)(host_pool*);
  /// A zero-filled block.
  void* (*alloc)(host_pool*, int64_t bytes, uint32_t flags);
  /// Accepts null.
  void (*free)(host_pool*, void* block);
  std::byte reserved_28[0x18];
  /// The host's own test of the pool; the image passes the arguments through unread.
  host_status (*check)(host_pool*, int64_t a, int64_t b, int64_t c);
};
static_assert(sizeof(host_pool) == 0x48 && offsetof(host_pool, destroy) == 0x10 &&
              offsetof(host_pool, alloc) == 0x18 && offsetof(host_pool, free) == 0x20 &&
              offsetof(host_pool, check) == 0x40);

// Threads

inline constexpr uint32_t HOST_THREAD_WORKER = 0x80000000;
inline constexpr uint8_t HOST_WAIT_ALL = 1;
inline constexpr int32_t HOST_WAIT_FOREVER = -1;

struct alignas(8) host_event_attr {
  std::byte reserved_00[32];
};
static_assert(sizeof(host_event_attr) == 32);

struct host_event {
  std::byte reserved_00[0x10];
  void (*destroy)(host_event*);
  std::byte reserved_18[8];
  /// Called once the image has finished waiting on the event, before `destroy`.
  void (*after_wait)(host_event*);
};
static_assert(sizeof(host_event) == 0x28 && offsetof(host_event, destroy) == 0x10 &&
              offsetof(host_event, after_wait) == 0x20);

/// What a new thread runs. The record stays valid until the thread is destroyed.
struct host_thread_start {
  int32_t (*function)(void* argument);
  std::byte reserved_08[0x10];
  void* argument;
  std::byte reserved_20[8];
  /// Set by the host when `function` has returned.
  host_event* exit_event;
  std::byte reserved_30[8];
  uint32_t flags;
  std::byte reserved_3c[0x14];
};
static_assert(sizeof(host_thread_start) == 80 && offsetof(host_thread_start, function) == 0 &&
              offsetof(host_thread_start, argument) == 0x18 &&
              offsetof(host_thread_start, exit_event) == 0x28 &&
              offsetof(host_thread_start, flags) == 0x38);

struct host_thread {
  std::byte reserved_00[0x10];
  void (*destroy)(host_thread*);
};
static_assert(sizeof(host_thread) == 0x18 && offsetof(host_thread, destroy) == 0x10);

struct host_task {
  std::byte reserved_00[0x38];
  int64_t seed_material;
  std::byte reserved_40[0x30];
  /// Gives 0 once the events are set and what their threads wrote is visible to the caller.
  host_status (*wait)(host_task*, int64_t count, host_event** events, int64_t reserved, uint8_t all,
                      int32_t timeout);
};
static_assert(sizeof(host_task) == 0x78 && offsetof(host_task, seed_material) == 0x38 &&
              offsetof(host_task, wait) == 0x70);

// Text

/// Level of a printed line, or severity of a message.
enum host_level : int32_t {
  HOST_LEVEL_PLAIN = 0,
  HOST_LEVEL_INFO = 1,
  HOST_LEVEL_NOTE = 2,
  HOST_LEVEL_WARNING = 3,
  HOST_LEVEL_ERROR = 4,
};

/// The message sink. Formats are NUL-terminated and printf-like: "%s" is UTF-16 text, "%hs" 8-bit
/// text, "%.*S" a length and unterminated UTF-16 text. `arguments` points to one 8-byte slot for
/// each value, which is what a `va_list` is on 64-bit Windows.
struct host_log {
  std::byte reserved_00[0x20];
  /// Renders into `buffer`; `capacity` and `written` count UTF-16 units.
  host_status (*format)(host_log*, const char16_t* format, int64_t reserved, char16_t* buffer,
                        int64_t capacity, int64_t* written, const uint64_t* arguments);
  host_status (*print)(host_log*, int64_t level, const char16_t* format, int64_t reserved,
                       const uint64_t* arguments);
  std::byte reserved_30[8];
  /// Sends an entry of the host's catalogue; `number` is its 32-bit number, sign-extended.
  host_status (*message)(host_log*, int64_t severity, int64_t number, const uint64_t* arguments);
};
static_assert(sizeof(host_log) == 0x40 && offsetof(host_log, format) == 0x20 &&
              offsetof(host_log, print) == 0x28 && offsetof(host_log, message) == 0x38);

inline constexpr int32_t HOST_CASE_UPPER = 1;

struct host_casemap {
  std::byte reserved_00[0xf8];
  /// Asked only about units above 127.
  uint32_t (*map_char)(host_casemap*, uint32_t unit, int32_t direction);
};
static_assert(sizeof(host_casemap) == 0x100 && offsetof(host_casemap, map_char) == 0xf8);

struct host_transcoder {
  std::byte reserved_00[0x20];
  /// 8-bit text to UTF-16; `capacity` and `written` count bytes.
  host_status (*convert)(host_transcoder*, const char* text, int64_t length, char16_t* buffer,
                         int64_t capacity, int64_t* written, int64_t reserved);
};
static_assert(sizeof(host_transcoder) == 0x28 && offsetof(host_transcoder, convert) == 0x20);

struct host_text_conv {
  std::byte reserved_00[0x60];
  host_transcoder* transcoder;
};
static_assert(sizeof(host_text_conv) == 0x68 && offsetof(host_text_conv, transcoder) == 0x60);

// System information

/// The two arguments that name a question to `host_table::sysinfo`.
struct host_query {
  int32_t kind;
  uint32_t selector;
};

inline constexpr host_query HOST_QUERY_CLOCK{16, 0x10800000};
inline constexpr host_query HOST_QUERY_SYSTEM{8, 0x10000000};
inline constexpr host_query HOST_QUERY_CPU{16, 0x10200000};

/// Answer to HOST_QUERY_CLOCK: `now - origin` is a rising time in seconds.
struct host_clock_record {
  double now;
  double origin;
};
static_assert(sizeof(host_clock_record) == 16 && offsetof(host_clock_record, origin) == 8);

/// Answer to HOST_QUERY_SYSTEM.
struct host_system_record {
  int64_t reserved_00[5];
  int64_t seed_material;
  int64_t reserved_30[19];
};
static_assert(sizeof(host_system_record) == 200 &&
              offsetof(host_system_record, seed_material) == 0x28);

inline constexpr uint32_t HOST_CPU_RDRAND = 1U << 30;

struct host_processor {
  /// 0 when the record is valid.
  uint32_t status;
  std::byte reserved_04[0x70];
  /// Register ECX of CPUID leaf 1.
  uint32_t features;
};
static_assert(sizeof(host_processor) == 0x78 && offsetof(host_processor, features) == 0x74);

/// Answer to HOST_QUERY_CPU.
struct host_cpu_record {
  int64_t reserved_000[43];
  const host_processor* processor;
  int64_t reserved_160;
};
static_assert(sizeof(host_cpu_record) == 360 && offsetof(host_cpu_record, processor) == 0x158);

// The table

using QEBLONG = int64_t;
using ZQChar = char16_t;

/// Type of a value in the name/value registry.
enum host_value_type : int64_t {
  HOST_VALUE_DOUBLE = 2,
  HOST_VALUE_LONG = 3,  ///< one QEBLONG
  HOST_VALUE_TEXT = 4,  ///< ZQChar units without a terminator
};

struct host_table {
  std::byte reserved_000[0x10];
  host_event* (*create_event)(host_table*, const host_event_attr*, void* parent, const char* name);
  std::byte reserved_018[0x18];
  host_pool* (*create_pool)(host_table*, const host_pool_attr*, void* parent, const char* name);
  std::byte reserved_038[0x18];
  /// The thread is running when this returns.
  host_thread* (*create_thread)(host_table*, host_thread_start*, void* parent, const char* name);
  host_task* (*current_task)(host_table*);
  std::byte reserved_060[8];
  /// Nonzero when the key exists. Key lengths count characters.
  uint8_t (*name_defined)(host_table*, const ZQChar* key, int64_t length);
  /// `size` is the buffer's capacity on entry and the bytes stored on return.
  host_status (*zqNameValueGet)(host_table*, const ZQChar* key, int64_t length,
                                host_value_type type, void* buffer, int64_t* size);
  /// The image always passes a `mode` of 1.
  host_status (*zqNameValueSet)(host_table*, const ZQChar* key, int64_t length, int64_t mode,
                                host_value_type type, const void* buffer, int64_t size,
                                int64_t reserved_a, int64_t reserved_b);
  std::byte reserved_080[0x50];
  /// Null silences the image.
  host_log* message_sink;
  /// Null leaves upper-casing to the image's own tables.
  host_casemap* casemap;
  std::byte reserved_0e0[0x28];
  /// Fills the record that a `host_query` names. The one operation that takes no table.
  void (*sysinfo)(int32_t kind, void* buffer, uint32_t selector);
  std::byte reserved_110[8];
  host_text_conv* text_conv;
  std::byte reserved_120[0x480];
  /// Waits in place of the current task when there is none.
  host_task* default_task;
};
static_assert(sizeof(host_table) == 0x5a8 && offsetof(host_table, create_event) == 0x10 &&
              offsetof(host_table, create_pool) == 0x30 &&
              offsetof(host_table, create_thread) == 0x50 &&
              offsetof(host_table, current_task) == 0x58 &&
              offsetof(host_table, name_defined) == 0x68 &&
              offsetof(host_table, zqNameValueGet) == 0x70 &&
              offsetof(host_table, zqNameValueSet) == 0x78 &&
              offsetof(host_table, message_sink) == 0xd0 && offsetof(host_table, casemap) == 0xd8 &&
              offsetof(host_table, sysinfo) == 0x108 && offsetof(host_table, text_conv) == 0x118 &&
              offsetof(host_table, default_task) == 0x5a0);
