// What a host sees of the extension: the exports' types and the records that they lead to.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dcor/status.h"
#include "host/records.h"

struct rng_stream;

/// Row-major matrix owned by the host; never written.
struct vemra_matrix {
  int32_t rows;
  int32_t cols;
  const double* data;
};
static_assert(sizeof(vemra_matrix) == 16 && offsetof(vemra_matrix, cols) == 4 &&
              offsetof(vemra_matrix, data) == 8);

enum vemra_method : int32_t { VEMRA_METHOD_EXACT = 0, VEMRA_METHOD_PROJECTIONS = 1 };
enum vemra_test : int32_t { VEMRA_TEST_GAMMA = 0, VEMRA_TEST_PERMUTATION = 1 };

/// Settings of one computation, owned by the host, which fills them through `defaults` first.
struct vemra_options {
  /// Looked at only when X or Y has more than one column.
  vemra_method method;
  std::byte reserved_04[4];
  /// Repetitions of the random-projection method, 0 to 100000.
  int64_t nprojections;
  /// A ready stream that stays the host's, or null for a newly seeded one on each call.
  rng_stream* stream;
  vemra_test test;
  std::byte reserved_1c[4];
  /// Permutations of the permutation test, 0 to 1000000.
  int64_t npermutations;
  /// Workers of the exact method, 0 to 64; 0 asks for one on each processor.
  int64_t nthreads;
};
static_assert(sizeof(vemra_options) == 48 && offsetof(vemra_options, method) == 0 &&
              offsetof(vemra_options, nprojections) == 0x08 &&
              offsetof(vemra_options, stream) == 0x10 && offsetof(vemra_options, test) == 0x18 &&
              offsetof(vemra_options, npermutations) == 0x20 &&
              offsetof(vemra_options, nthreads) == 0x28);

/// Distance covariance and distance correlation: square roots of the V-statistics.
struct vemra_stats {
  double dcov;
  double dcor;
};
static_assert(sizeof(vemra_stats) == 16 && offsetof(vemra_stats, dcor) == 8);

using vemra_pvalue = double;

struct vemra_extension;

struct vemra_instance_state {
  /// Where a computation takes its blocks.
  host_pool* instance_pool;
  vemra_extension* extension;
};
static_assert(sizeof(vemra_instance_state) == 16 && offsetof(vemra_instance_state, extension) == 8);

/// The handle of an instance. The image takes no locks: one thread at a time uses an instance.
struct vemra_instance_ops {
  vemra_instance_state* state;
  /// Fills the six settings and returns 0.
  int32_t (*defaults)(vemra_instance_ops*, vemra_options*);
  /// Writes `stats` as soon as the statistic is known and `pvalue` last; a permutation test of no
  /// permutations leaves `pvalue` alone. No worker touches the arguments after the return.
  /// But if the host's waits keep failing, the threads are left to the host, which must see them
  /// end before it destroys the instance or unloads the image.
  vemra_status (*compute)(vemra_instance_ops*, const vemra_matrix* x, const vemra_matrix* y,
                          const vemra_options*, vemra_stats* stats, vemra_pvalue* pvalue);
  /// Takes the address of the host's handle variable, and clears it.
  void (*destroy)(vemra_instance_ops**);
  /// Runs `host_pool::check` on the instance pool: 0 when it passes, else 1.
  int32_t (*check)(vemra_instance_ops*, int64_t a, int64_t b, int64_t c);
};
static_assert(sizeof(vemra_instance_ops) == 40 && offsetof(vemra_instance_ops, state) == 0 &&
              offsetof(vemra_instance_ops, defaults) == 0x08 &&
              offsetof(vemra_instance_ops, compute) == 0x10 &&
              offsetof(vemra_instance_ops, destroy) == 0x18 &&
              offsetof(vemra_instance_ops, check) == 0x20);

struct vemra_extension {
  std::byte reserved_00[0x18];
  int32_t (*interface_version)(vemra_extension*, int64_t* a, int64_t* b, int64_t* c);
  int32_t (*version)(vemra_extension*, int64_t* a, int64_t* b, int64_t* c);
  std::byte reserved_28[8];
  /// Releases this object with its pool. Destroy the instances first: their pools are their own.
  int32_t (*destroy)(vemra_extension*);
  std::byte reserved_38[0x10];
  char description[31];
  std::byte reserved_67[0x21];
  host_pool* pool;
  /// Null when the host refuses memory, or before a loading export has been called.
  vemra_instance_ops* (*create_instance)(vemra_extension*);
};
static_assert(sizeof(vemra_extension) == 152 &&
              offsetof(vemra_extension, interface_version) == 0x18 &&
              offsetof(vemra_extension, version) == 0x20 &&
              offsetof(vemra_extension, destroy) == 0x30 &&
              offsetof(vemra_extension, description) == 0x48 &&
              offsetof(vemra_extension, pool) == 0x88 &&
              offsetof(vemra_extension, create_instance) == 0x90);

/// Where the image came from. The texts live as long as the image is loaded.
struct vemra_version_record {
  const char* release;
  const char* branch;
  const char* empty_2;
  /// Seconds since 1970.
  int64_t build_time;
  const char* component;
  const char* short_id;
  const char* component_again;
  const char* long_id;
  const char* empty_8;
  const char* label;
  const char* separator;
  const char* empty_11;
  const char* hotfix_field;
  const char* empty_13;
  const char* description_field;
  const char* platform;
  const char* build_date;
  int64_t reserved[9];
};
static_assert(sizeof(vemra_version_record) == 208 &&
              offsetof(vemra_version_record, build_time) == 0x18 &&
              offsetof(vemra_version_record, label) == 0x48 &&
              offsetof(vemra_version_record, hotfix_field) == 0x60 &&
              offsetof(vemra_version_record, build_date) == 0x80);

extern "C" {

/// Stores the table for all later host calls. Returns 0.
int32_t zqextent(host_table* host);

/// As `zqextent`, and reports the pair 7, 1.
int32_t zqextver(host_table* host, int64_t* a, int64_t* b);

/// The extension object, in a new pool under `parent`; null when the host refuses memory.
vemra_extension* zqvemra(host_table* host, void* parent);

/// Copies the 26 words of the `vemra_version_record`. May be called at any time; returns 0.
int32_t zqvercn1(int64_t* buffer);
}
