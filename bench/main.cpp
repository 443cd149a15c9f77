// Times the built image beside plain yardsticks, so that every figure is a ratio within one run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "bench/ratios.h"
#include "bench/yardsticks.h"
#include "host/table.h"
#include "reference_host/host.h"
#include "reference_host/image.h"
#include "rng/stream.h"

namespace {

constexpr int PERMUTATIONS = 200;
constexpr int PROJECTIONS = 50;

struct problem {
  int32_t rows;
  int32_t cols;
};

// Fills a row-major matrix from a fixed seed, so that benchmarks of one shape work on the same
// numbers.
std::vector<double> normal_values(const problem& size, uint64_t seed) {
  std::mt19937_64 engine(seed);
  std::normal_distribution<double> normal;
  // Widening `rows` first makes the product 64-bit, so it cannot overflow int32_t.
  std::vector<double> values(int64_t{size.rows} * size.cols);
  for (double& value : values) value = normal(engine);
  return values;
}

/// Two independent samples of the same shape.
class samples {
 public:
  // The seeds differ because equal ones would make y a copy of x.
  explicit samples(const problem& size)
      : size_(size), x_(normal_values(size, 1)), y_(normal_values(size, 2)) {}

  // Both views borrow the vectors, so a `samples` must outlive the computation that reads it.
  vemra_matrix x() const { return {size_.rows, size_.cols, x_.data()}; }
  vemra_matrix y() const { return {size_.rows, size_.cols, y_.data()}; }

 private:
  problem size_;
  std::vector<double> x_, y_;
};

/// Registers a benchmark, timed by the wall clock, and returns its name.
template <class Function>
std::string add(std::string name, Function function) {
  benchmark::RegisterBenchmark(name.c_str(), function)->UseRealTime();
  return name;
}

// The closure copies `size` and `options` but refers to `instance`, which therefore has to live
// until the benchmarks have run.
std::string add_computation(const std::string& name, const reference::instance& instance,
                            problem size, const vemra_options& options) {
  return add(name, [&instance, size, options](benchmark::State& state) {
    // Built before the first KeepRunning, hence outside the timed part.
    const samples data(size);
    vemra_stats stats{};
    vemra_pvalue pvalue = 0;
    while (state.KeepRunning()) {
      const vemra_status status = instance.compute(data.x(), data.y(), options, stats, pvalue);
      // SkipWithError makes the next KeepRunning return false and marks the run, which
      // ratio_reporter::failed then passes on to the exit code.
      if (status != VEMRA_OK) state.SkipWithError(("status " + std::to_string(status)).c_str());
    }
  });
}

std::string add_plain_pass(problem size) {
  return add("plain_pairs/" + std::to_string(size.cols), [size](benchmark::State& state) {
    const samples data(size);
    while (state.KeepRunning()) benchmark::DoNotOptimize(plain_pair_pass(data.x(), data.y()));
  });
}

/// A new order every time: a branch predictor can learn a good part of a repeated one.
std::string add_sort(int32_t n) {
  return add("std_sort/" + std::to_string(n), [n](benchmark::State& state) {
    // The first sort meets the unordered draws; later ones meet the shuffle at the end of the
    // previous pass, which is left out of the time.
    std::vector<double> values = normal_values({n, 1}, 1);
    std::mt19937_64 engine(2);
    while (state.KeepRunning()) {
      plain_sort(values);
      state.PauseTiming();
      std::shuffle(values.begin(), values.end(), engine);
      state.ResumeTiming();
    }
  });
}

// Takes its pool from `host_services`, so main has to set that before the benchmarks run.
void stream_draws(benchmark::State& state) {
  const host_pool_attr attributes{};
  host_pool* pool = host_services->create_pool(host_services, &attributes, nullptr, "bench");
  rng_stream* stream = rng_stream_new(pool);
  // After an error the batch loop does not start, so nothing is drawn from a stream that failed to
  // initialise.
  if (rng_stream_init(stream) != RNG_ST_OK) state.SkipWithError("no stream");
  // Each draw counts as one iteration, as long as the inner loop makes as many draws as the batch
  // is told.
  while (state.KeepRunningBatch(1000)) {
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(rng_stream_uniform(stream));
  }
  pool->destroy(pool);
}

void standard_draws(benchmark::State& state) {
  std::mt19937 engine(1);
  // Reading a volatile pointer for each draw keeps the compiler from inlining plain_uniform, so
  // the yardstick pays for an indirect call.
  rng_draw_op* volatile draw = plain_uniform;
  while (state.KeepRunningBatch(1000)) {
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(draw(&engine));
  }
}

// Registers both sides of each row and returns the rows. The names must be unique, as the reporter
// keeps one time per name.
std::vector<comparison> register_benchmarks(const reference::instance& instance) {
  const vemra_options defaults = instance.default_options();
  // The gamma test can fail on wide data, and is not what is being timed.
  vemra_options no_test = defaults;
  no_test.test = VEMRA_TEST_PERMUTATION;
  no_test.npermutations = 0;
  vemra_options threads = defaults;
  threads.nthreads = 8;
  vemra_options permutations = no_test;
  permutations.npermutations = PERMUTATIONS;
  vemra_options projections = defaults;
  projections.method = VEMRA_METHOD_PROJECTIONS;
  projections.nprojections = PROJECTIONS;

  std::vector<comparison> table;
  for (const int32_t cols : {3, 10, 100}) {
    const std::string columns = std::to_string(cols);
    table.push_back({"exact, n = 4000, " + columns + " columns",
                     add_computation("exact/" + columns, instance, {4000, cols}, no_test),
                     add_plain_pass({4000, cols}), "times as fast as a plain loop", true});
  }
  table.push_back({"exact, n = 20000, 3 columns, 8 workers",
                   add_computation("threads/8", instance, {20000, 3}, threads),
                   add_computation("threads/1", instance, {20000, 3}, defaults),
                   "times as fast as one thread", true});
  // The observed statistic is charged to the permutations.
  table.push_back({"one univariate permutation, n = 10000",
                   add_computation("permutations", instance, {10000, 1}, permutations),
                   add_sort(10000), "sorts", false, PERMUTATIONS});
  table.push_back({"univariate, n = 1000000",
                   add_computation("univariate/1000000", instance, {1000000, 1}, defaults),
                   add_sort(1000000), "sorts", false});
  // The yardstick counts for 3 * 50 = 150 tasks: 3 s against 0.025 s give 3 / (0.025 * 150) = 0.8.
  table.push_back({"projections, n = 10000, 10 columns, K = 50",
                   add_computation("projections", instance, {10000, 10}, projections),
                   add_computation("univariate/10000", instance, {10000, 1}, defaults),
                   "of the time of 3K univariate statistics", false, 3 * PROJECTIONS});
  table.push_back({"rng_stream_uniform, default method", add("stream_uniform", stream_draws),
                   add("std_mt19937", standard_draws), "times as fast as std::mt19937", true});
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

  // The instance is built on `host.table`, so the host is declared first and destroyed last.
  reference::host host;
  host_services = &host.table;
  const reference::instance instance(host.table, ZQVEMRA_IMAGE);
  ratio_reporter reporter(register_benchmarks(instance));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // A failed benchmark has to show in the exit code, since Finalize leaves out rows that lack a
  // time.
  return reporter.failed() ? 1 : 0;
}
