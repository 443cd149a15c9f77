// Requests to the image as loaded from its file.
#pragma once

#include <gmock/gmock.h>

#include <string>

#include "reference_host/image.h"
#include "support/samples.h"
#include "support/test_host.h"

/// What the result slots hold before a request.
inline constexpr double UNWRITTEN = -77;

struct outcome {
  vemra_status status = VEMRA_OK;
  vemra_stats stats{UNWRITTEN, UNWRITTEN};
  vemra_pvalue pvalue = UNWRITTEN;

  bool wrote_nothing() const {
    return stats.dcov == UNWRITTEN && stats.dcor == UNWRITTEN && pvalue == UNWRITTEN;
  }
};

/// One way through the dispatcher.
struct path {
  const char* name;
  int32_t cols;
  vemra_method method;
  vemra_test test;
};

inline constexpr path PATHS[] = {
    {"univariate, gamma", 1, VEMRA_METHOD_EXACT, VEMRA_TEST_GAMMA},
    {"univariate, permutations", 1, VEMRA_METHOD_EXACT, VEMRA_TEST_PERMUTATION},
    {"exact, gamma", 2, VEMRA_METHOD_EXACT, VEMRA_TEST_GAMMA},
    {"exact, permutations", 2, VEMRA_METHOD_EXACT, VEMRA_TEST_PERMUTATION},
    {"projections, gamma", 2, VEMRA_METHOD_PROJECTIONS, VEMRA_TEST_GAMMA},
    {"projections, permutations", 2, VEMRA_METHOD_PROJECTIONS, VEMRA_TEST_PERMUTATION},
};

/// An instance on a host with four processors and the fixed seed 42.
struct client {
  explicit client(test_host& on) : host(on) {
    // Threads that the host never saw end are joined only when it goes. Their code must outlast it.
    static const reference::image resident(ZQVEMRA_IMAGE);
    host.registry.values[u"host.cpucount"] = QEBLONG{4};
    host.registry.values[u"zqbug.RNGSEED"] = 42.0;
  }

  void take(const path& way) {
    options.method = way.method;
    options.test = way.test;
  }

  /// `host.calls` is left holding the calls of this request alone.
  outcome compute(const vemra_matrix& x, const vemra_matrix& y) {
    host.calls.clear();
    outcome result;
    result.status = instance.compute(x, y, options, result.stats, result.pvalue);
    return result;
  }

  outcome compute(const matrix& x, const matrix& y) { return compute(x.view(), y.view()); }

  test_host& host;
  reference::instance instance{host.table, ZQVEMRA_IMAGE};
  vemra_options options = instance.default_options();
};

class Computation : public testing::Test {
 protected:
  test_host host;
  client user{host};
  vemra_options& options = user.options;
};
