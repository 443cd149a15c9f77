// The dispatcher: its statuses, its dealings with the pool, and what it leaves alone.

#include <algorithm>
#include <cstring>

#include "support/computation.h"
#include "support/streams.h"
#include "support/values.h"

namespace {

using testing::ElementsAreArray;
using Dispatcher = Computation;

// Starts from a request with everything wrong, and puts one thing right after another.
TEST_F(Dispatcher, ReportsTheFirstOfAllFaults) {
  matrix x_data = normal_matrix(3, 2, 1), y_data = normal_matrix(3, 1, 2);
  // One missing value stands at the very start of X and one at the very end of Y, so the search
  // for them has to cover both matrices in full. Each is repaired in a step of its own, and both
  // give -401.
  x_data.values.front() = y_data.values.back() = MISSING;
  vemra_matrix x{2, 0, nullptr}, y{1, 0, y_data.values.data()};
  options.npermutations = options.nprojections = options.nthreads = -1;
  options.method = vemra_method{7};
  options.test = vemra_test{9};
  host.registry.values[u"OSENV.QEB_RNG_METHOD"] = u"nonesuch";

  // Each pair holds the status expected now and the repair made afterwards. Some repairs bring in
  // the next fault: 0 columns in X give -206, 100001 give -214, and 100000 pass, which pins the
  // limit from both sides. A thread count of 2^32 would turn into 0 if cut to 32 bits, so it must
  // be refused at full width. The inflated column counts exceed the data behind them, so no value
  // may be read before the counts pass; the step that sets 64 threads also restores the true
  // shapes.
  const std::pair<int, std::function<void()>> steps[] = {
      {-101, [&] { x.data = x_data.values.data(); }},
      {-201, [&] { y.rows = 2; }},
      {-202, [&] { x.rows = y.rows = 3; }},
      {-206, [&] { x.cols = 100001; }},
      {-207, [&] { y.cols = 100001; }},
      {-214, [&] { x.cols = 100000; }},
      {-215, [&] { y.cols = 100000; }},
      {-212, [&] { options.npermutations = 1000001; }},
      {-213, [&] { options.npermutations = 1000000; }},
      {-216, [&] { options.nprojections = 100001; }},
      {-217, [&] { options.nprojections = 100000; }},
      {-218, [&] { options.nthreads = 65; }},
      {-219, [&] { options.nthreads = int64_t{1} << 32; }},
      {-219, [&] { options.nthreads = 64, x = x_data.view(), y = y_data.view(); }},
      {-401, [&] { x_data.values.front() = 0; }},
      {-401, [&] { y_data.values.back() = 0; }},
      {-502, [&] { host.registry.values.erase(u"OSENV.QEB_RNG_METHOD"); }},
      {-302, [&] { options.method = VEMRA_METHOD_PROJECTIONS; }},
      {-301, [&] { options.method = VEMRA_METHOD_EXACT; }},
      {-301, [&] { options.method = vemra_method{7}, x.cols = 1; }},
      {-301, [&] { options.test = VEMRA_TEST_GAMMA; }},
  };
  const test_host::census before = host.alive();
  for (const auto& [status, put_right] : steps) {
    const outcome result = user.compute(x, y);
    ASSERT_EQ(result.status, status);
    EXPECT_TRUE(result.wrote_nothing()) << status;
    // Faults in the arguments and the data must be found before the host is called at all. Only a
    // bad generator name (-502) and a bad method or test (-3xx) come to light later, and then the
    // census shows that everything taken was given back.
    EXPECT_EQ(host.calls.empty(), status != -502 && status / 100 != -3) << status;
    EXPECT_EQ(host.alive(), before) << status;
    put_right();
  }
  // The method is still 7 here; with a single column on each side that is no fault.
  EXPECT_EQ(user.compute(x, y).status, VEMRA_OK);
}

TEST_F(Dispatcher, RefusesEachNullArgument) {
  const matrix data = normal_matrix(3, 1, 1);
  const vemra_matrix m = data.view(), hollow{3, 1, nullptr};
  vemra_instance_ops* handle = user.instance.handle();
  // Fetched beforehand, because the first call passes a null handle.
  const auto compute = handle->compute;
  vemra_stats stats{};
  vemra_pvalue pvalue = 0;

  EXPECT_THAT((std::array{compute(nullptr, &m, &m, &options, &stats, &pvalue),
                          compute(handle, nullptr, &m, &options, &stats, &pvalue),
                          compute(handle, &m, nullptr, &options, &stats, &pvalue),
                          compute(handle, &m, &hollow, &options, &stats, &pvalue),
                          compute(handle, &m, &m, nullptr, &stats, &pvalue),
                          compute(handle, &m, &m, &options, nullptr, &pvalue),
                          compute(handle, &m, &m, &options, &stats, nullptr)}),
              testing::Each(-101));
}

TEST_F(Dispatcher, TakesAndReturnsItsBlocksInOrderAndWritesNoInput) {
  // In doubles, for 10 rows; X has the path's columns and Y one. The stream is 400.
  const struct {
    // `copies` are allocated before `own` and freed after them. Entries are matched to `PATHS` by
    // position, so the two lists must keep the same order and length.
    std::vector<int> copies, own;
  } blocks[] = {
      {{10, 10}, {93, 30}}, {{10, 10}, {93, 30}},  {{}, {20}},
      {{20, 10}, {20}},     {{}, {93, 40, 6, 30}}, {{20, 10}, {93, 40, 6, 30}},
  };
  for (const path& way : PATHS) {
    SCOPED_TRACE(way.name);
    const auto& [copies, own] = blocks[&way - PATHS];
    std::vector<std::string> expected;
    const auto expect = [&](const std::string& call, const std::vector<int>& sizes) {
      for (const int size : sizes) expected.push_back(call + std::to_string(8 * size));
    };
    // For the first path this gives allocations of 3200, 80, 80, 744 and 240 bytes, then frees of
    // 744, 240, 80, 80 and 3200. The groups are freed in reverse, but the blocks within a group in
    // the order of their allocation.
    for (const auto& sizes : {std::vector{400}, copies, own}) expect("alloc ", sizes);
    for (const auto& sizes : {own, copies, std::vector{400}}) expect("free ", sizes);

    user.take(way);
    const vemra_options options_before = options;
    const matrix x = normal_matrix(10, way.cols, 1), y = normal_matrix(10, 1, 2);
    EXPECT_EQ(user.compute(x, y).status, VEMRA_OK);
    EXPECT_THAT(host.calls, ElementsAreArray(expected));
    // Generating the matrix again from the same seed stands in for a saved copy.
    EXPECT_EQ(x.values, normal_matrix(10, way.cols, 1).values);
    EXPECT_EQ(y.values, normal_matrix(10, 1, 2).values);
    EXPECT_EQ(std::memcmp(&options, &options_before, sizeof options), 0);
  }
  EXPECT_THAT(host.lines, testing::IsEmpty());
}

TEST_F(Dispatcher, SeedsItsOwnStreamAfreshButLetsTheHostsRunOn) {
  const matrix x = normal_matrix(10, 2, 1), y = normal_matrix(10, 2, 2);
  options.method = VEMRA_METHOD_PROJECTIONS;
  host.registry.values[u"OSENV.QEB_RNG_METHOD"] = u"pcg";
  const double first = user.compute(x, y).stats.dcov;
  // Equal results show that the dispatcher's own stream starts over with each computation.
  EXPECT_EQ(user.compute(x, y).stats.dcov, first);

  options.stream = ready_stream(host, 42, "PCG64I");
  // This name would give -502 if the dispatcher chose a method itself; with a stream from the host
  // it must not matter.
  host.registry.values[u"OSENV.QEB_RNG_METHOD"] = u"nonesuch";
  EXPECT_EQ(user.compute(x, y).stats.dcov, first);
  // The host's stream is not reseeded, so the same data now meet later draws.
  EXPECT_NE(user.compute(x, y).stats.dcov, first);
  // 3200 bytes are the 400 doubles of a stream of the dispatcher's own, which is not needed here.
  EXPECT_THAT(host.calls, testing::Not(testing::Contains("alloc 3200")));
}

TEST_F(Dispatcher, KeepsTheStatisticsWhenTheGammaTestFails) {
  // Both sides are the same sample, so dcor must come out as 1 even though the test of such tiny
  // values fails.
  const matrix tiny = normal_matrix(20, 1, 1).mapped([](double z) { return z * 1e-7; });
  const outcome result = user.compute(tiny, tiny);
  EXPECT_EQ(result.status, -501);
  EXPECT_NEAR(result.stats.dcor, 1, 1e-14);
  EXPECT_EQ(result.pvalue, 1 - UNWRITTEN);
}

TEST(DispatcherRefusals, GiveTheirStatusAndNoPValueAndLeaveNothingBehind) {
  const std::map<service, int> statuses{{service::block, -101},
                                        {service::event, -102},
                                        {service::thread, -103},
                                        {service::wait, -104}};

  for (const path& way : PATHS) {
    SCOPED_TRACE(way.name);
    const matrix x = normal_matrix(12, way.cols, 1), y = normal_matrix(12, way.cols, 2);

    for_each_refusal([&](const refusal_run& run) {
      client user(run.host);
      user.take(way);
      user.options.nthreads = 3;
      user.options.npermutations = user.options.nprojections = 2;
      // Taken once the client exists, so that what the client holds counts as expected, and before
      // refusals are armed.
      test_host::census expected = run.host.alive();
      run.arm();
      const outcome result = user.compute(x, y);

      // The first refusal decides the status, even if others follow while the dispatcher cleans
      // up.
      EXPECT_EQ(result.status, run.refused.empty() ? 0 : statuses.at(run.refused.front()));
      EXPECT_EQ(result.pvalue == UNWRITTEN, !run.refused.empty());

      // Unless a second wait succeeds, the started threads stay, with their events and records.
      if (std::ranges::count(run.refused, service::wait) == 2) {
        const auto last_wait = std::find_if(run.host.calls.rbegin(), run.host.calls.rend(),
                                            [](auto& call) { return call.starts_with("wait"); });
        // Reads the last digit of the latest wait call as the number of threads left, which works
        // while `nthreads` stays below 10.
        expected.events = expected.threads = last_wait->back() - '0';
        ++expected.blocks;
      }
      EXPECT_EQ(run.host.alive(), expected);
    });
  }
}

}  // namespace
