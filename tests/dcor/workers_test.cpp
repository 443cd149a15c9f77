/*
 * Checks how many workers a computation gets, how it shares the rows among them, and in which
 * order it waits for them and releases what it took. The fixture asks for three threads on
 * matrices of ten rows. The test host logs its calls in host.calls, and its hooks let a test look
 * into a block as it is freed, delay the threads or refuse a service. Hooks that refer to a test's
 * locals are cleared before those go out of scope.
 */
#include "dcor/workers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "host/wait.h"
#include "support/computation.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class Workers : public Computation {
 protected:
  Workers() { options.nthreads = 3; }

  const matrix x = normal_matrix(10, 2, 1), y = normal_matrix(10, 4, 2);
};

TEST_F(Workers, AreAsManyAsTheOptionTheHostAndTheRowsAllow) {
  // A request of 0 takes the processor count. Asking for 2 workers, or having 2 processors, comes
  // down to 1, and so does a count that is negative or text. With 8 processors, 9 rows get 8
  // workers but 8 rows get 1.
  const struct {
    int nthreads;
    reference::registry::value processors;
    int rows, workers;
  } rows[] = {
      {1, QEBLONG{8}, 100, 1},  {2, QEBLONG{8}, 100, 1},  {3, QEBLONG{16}, 100, 3},
      {64, QEBLONG{4}, 100, 4}, {64, QEBLONG{2}, 100, 1}, {0, QEBLONG{80}, 100, 80},
      {0, QEBLONG{8}, 9, 8},    {0, QEBLONG{8}, 8, 1},    {0, QEBLONG{-4}, 100, 1},
      {0, u"8", 100, 1},
  };
  for (const auto& row : rows) {
    host.registry.values[u"host.cpucount"] = row.processors;
    EXPECT_EQ(vemra_worker_count(row.nthreads, row.rows), row.workers) << "row " << &row - rows;
  }
  host.registry.values.clear();
  EXPECT_EQ(vemra_worker_count(0, 100), 1);
}

TEST_F(Workers, ShareTheRowsAndAreCleanedUpInOrder) {
  std::vector<std::array<int64_t, 3>> shares;
  host.on_free = [&](const void* block, int64_t bytes) {
    // The block of arguments is recognised by its size alone.
    if (bytes != 3 * sizeof(vemra_worker_args)) return;
    for (const auto& share : std::span(static_cast<const vemra_worker_args*>(block), 3)) {
      shares.push_back({share.worker_number, share.first_row, share.last_row});
    }
  };
  EXPECT_EQ(user.compute(x, y).status, VEMRA_OK);
  host.on_free = nullptr;

  // Ten rows among three workers make shares of 4, 3 and 3; the last row is inclusive.
  EXPECT_THAT(shares,
              ElementsAre(ElementsAre(1, 0, 3), ElementsAre(2, 4, 6), ElementsAre(3, 7, 9)));
  EXPECT_THAT(
      host.calls,
      ElementsAreArray(
          {"alloc 3200",     "alloc 160",     "alloc 24",      "alloc 240",      "alloc 288",
           "alloc 24",       "alloc 24",      "create_event",  "create_event",   "create_event",
           "create_thread",  "create_thread", "create_thread", "wait 3",         "free 24",
           "after_wait",     "after_wait",    "after_wait",    "destroy_thread", "destroy_thread",
           "destroy_thread", "destroy_event", "destroy_event", "destroy_event",  "free 240",
           "free 288",       "free 24",       "free 24",       "free 160",       "free 3200"}));
}

TEST_F(Workers, AreDoneBeforeAnythingIsFreedEvenIfEveryWaitFails) {
  options.test = VEMRA_TEST_PERMUTATION;
  for (const int threads_granted : {3, 2}) {
    const auto awake = std::make_shared<std::atomic<int>>(0);
    // The lambda holds its own reference to the counter, so a thread that outlives this pass can
    // still count. The delay gives a premature free time to show.
    host.before_thread_function = [awake] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ++*awake;
    };
    // Only thread requests lower the count, so the one after the granted threads is refused. With
    // 3 granted, the computation never gets that far and just its waits fail.
    host.refuses = [left = threads_granted](service asked) mutable {
      return asked == service::wait || (asked == service::thread && left-- == 0);
    };
    host.on_free = [&](const void*, int64_t) { EXPECT_EQ(*awake, threads_granted); };

    const outcome result = user.compute(x, y);
    host.on_free = nullptr;
    EXPECT_EQ(result.status, threads_granted == 3 ? -104 : -103);
    EXPECT_TRUE(result.wrote_nothing());
    EXPECT_THAT(host.calls, testing::Not(testing::Contains("destroy_thread")));
    EXPECT_THAT(host.calls, testing::Not(testing::Contains("free 240")));
  }
}

TEST_F(Workers, AreAwaitedOnWhicheverTaskTheHostHas) {
  auto* no_task = reinterpret_cast<host_task*>(&host.table);
  EXPECT_EQ(host_wait_events(no_task, 0, nullptr, 0, HOST_WAIT_ALL, HOST_WAIT_FOREVER), 0);

  // Neither a missing current task nor one that is really the host table stops the computation.
  // Taking away the default task as well does, with the status of a failed wait.
  host.has_current_task = false;
  EXPECT_EQ(user.compute(x, y).status, VEMRA_OK);
  host.table.current_task = [](host_table* self) { return reinterpret_cast<host_task*>(self); };
  EXPECT_EQ(user.compute(x, y).status, VEMRA_OK);
  host.table.default_task = nullptr;
  EXPECT_EQ(user.compute(x, y).status, -104);
  EXPECT_EQ(static_cast<uint32_t>(vemra_worker(nullptr)), 0x803fc009);
}

}  // namespace
