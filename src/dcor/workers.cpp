/*
 * Splits the pass over the rows among host threads, one contiguous range each. A crew lives for
 * one pass: its run creates the events, deals out the shares, starts the threads, waits for them
 * and adds up their partial sums. Each thread enters at vemra_worker and works from its own
 * vemra_worker_args. The destructor relies on events_made_, started_ and end_confirmed_ to tell
 * what may be given back, so these must be right on every early return.
 */
#include "dcor/workers.h"

#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <span>
#include <string_view>

#include "dcor/distances.h"
#include "host/pool.h"
#include "host/table.h"
#include "host/wait.h"

namespace {

int64_t host_processor_count() {
  constexpr std::u16string_view KEY = u"host.cpucount";
  QEBLONG count = 1;
  int64_t size = sizeof count;
  const host_status status = host_services->zqNameValueGet(
      host_services, KEY.data(), std::ssize(KEY), HOST_VALUE_LONG, &count, &size);
  // A failed lookup or a value below 1 counts as one processor, which leaves the work to the
  // calling thread.
  return status == HOST_ST_OK && count >= 1 ? count : 1;
}

/// The memory, events and threads of one pass. The destructor gives them back.
class crew {
 public:
  crew(host_pool* pool, int64_t size)
      : size_(size),
        blocks_(pool),
        partials_(blocks_.take<double>(size)),
        starts_(blocks_.take<host_thread_start>(size)),
        shares_(blocks_.take<vemra_worker_args>(size)),
        events_(blocks_.take<host_event*>(size)),
        threads_(blocks_.take<host_thread*>(size)) {}

  ~crew() {
    // The host may yet read the start record, and set the event, of a thread it has not seen end.
    const int64_t left_alone = end_confirmed_ ? 0 : started_;
    // Only the start records must stay. The workers have finished with their shares and partial
    // sums by now, because await_workers saw to that.
    if (left_alone > 0) blocks_.abandon(starts_);

    blocks_.free_now(partials_);
    // With four events, three started threads and no confirmed end, events 0 to 2 are left alone,
    // event 3 is destroyed, and the span of threads is empty.
    const auto events = std::span(events_, events_made_).subspan(left_alone);
    const auto threads = std::span(threads_, started_).subspan(left_alone);
    for (host_event* event : events) event->after_wait(event);
    for (host_thread* thread : threads) thread->destroy(thread);
    for (host_event* event : events) event->destroy(event);
  }

  vemra_status run(const vemra_samples& samples, const vemra_row_sums& rows, double& products) {
    if (blocks_.refused()) return VEMRA_NO_RESOURCE;
    if (!create_events()) return VEMRA_NO_EVENT;
    share_out(samples, rows);

    const bool all_started = start_threads();
    // Needed even if a thread failed to start, because those already running still use the shares
    // and the caller's arrays.
    const bool waited = await_workers();
    if (!all_started) return VEMRA_NO_THREAD;
    if (!waited) return VEMRA_WAIT_FAILED;

    // In the workers' order, so that the sum does not depend on which finished first.
    products = 0.0;
    for (int64_t j = 0; j < size_; ++j) {
      if (shares_[j].status != 0) return static_cast<vemra_status>(shares_[j].status);
      products += partials_[j];
    }
    return VEMRA_OK;
  }

 private:
  bool create_events() {
    const host_event_attr attributes{};
    for (; events_made_ < size_; ++events_made_) {
      events_[events_made_] =
          host_services->create_event(host_services, &attributes, nullptr, "vemra exit event");
      if (!events_[events_made_]) return false;
    }
    return true;
  }

  void share_out(const vemra_samples& samples, const vemra_row_sums& rows) {
    const auto [x, y, n, p, q] = samples;
    int64_t next_row = 0;
    for (int64_t j = 0; j < size_; ++j) {
      const int64_t first_row = next_row;
      // The first n % size_ workers take one row more: 10 rows among 4 workers become 0-2, 3-5,
      // 6-7 and 8-9.
      next_row += n / size_ + (j < n % size_ ? 1 : 0);
      shares_[j] = {.x = x,
                    .y = y,
                    .n = n,
                    .p = p,
                    .q = q,
                    .first_row = first_row,
                    .last_row = next_row - 1,
                    .rowsum_x = rows.rowsum_x,
                    .rowsum_y = rows.rowsum_y,
                    .partial = &partials_[j],
                    .worker_number = static_cast<int32_t>(j + 1),
                    .status = 0,
                    .finished = false};
      starts_[j].function = vemra_worker;
      starts_[j].argument = &shares_[j];
      starts_[j].exit_event = events_[j];
      starts_[j].flags = HOST_THREAD_WORKER;
    }
  }

  bool start_threads() {
    for (; started_ < size_; ++started_) {
      threads_[started_] = host_services->create_thread(host_services, &starts_[started_], nullptr,
                                                        "vemra worker thread");
      if (!threads_[started_]) return false;
    }
    return true;
  }

  bool wait() {
    host_task* task = host_services->current_task(host_services);
    // Covers only the first started_ events. Nothing would set the event of a thread that never
    // started, and this wait has no time limit.
    end_confirmed_ = host_wait_events(task, started_, events_, 0, HOST_WAIT_ALL,
                                      HOST_WAIT_FOREVER) == HOST_ST_OK;
    return end_confirmed_;
  }

  /// Returns only when every started worker is done with the data; false if the host's wait failed.
  bool await_workers() {
    if (started_ == 0 || wait()) return true;

    // A second try costs nothing, and if it works nothing need be left behind. If not, the image
    // has no way to sleep, and spins.
    if (!wait()) {
      for (vemra_worker_args& share : std::span(shares_, started_)) {
        while (!std::atomic_ref(share.finished).load(std::memory_order_acquire)) _mm_pause();
      }
    }
    // Also false when the second wait succeeds: run still reports a failure, but end_confirmed_ is
    // then true and the destructor gives everything back.
    return false;
  }

  int64_t size_;
  // Must be declared before the arrays, because members are initialised in this order and the
  // arrays are taken from it.
  pool_scope<5> blocks_;
  double* partials_;
  host_thread_start* starts_;
  vemra_worker_args* shares_;
  host_event** events_;
  host_thread** threads_;
  int64_t events_made_ = 0;
  int64_t started_ = 0;
  bool end_confirmed_ = false;
};

}  // namespace

int64_t vemra_worker_count(int32_t nthreads, int64_t n) {
  // Workers visit each pair twice between them, so two would gain nothing.
  if (nthreads == 1 || nthreads == 2) return 1;
  const int64_t processors = host_processor_count();
  const int64_t workers = nthreads <= 0 ? processors : std::min<int64_t>(nthreads, processors);
  // With nthreads = 8 on 4 processors, 100 rows get 4 workers, but 4 rows get 1: the count drops
  // straight to the calling thread, not to a smaller crew.
  return workers > 2 && workers < n ? workers : 1;
}

vemra_status vemra_threaded_pass(host_pool* pool, const vemra_samples& samples, int64_t workers,
                                 const vemra_row_sums& rows, double& products) {
  return crew(pool, workers).run(samples, rows, products);
}

int32_t vemra_worker(void* argument) {
  if (!argument) return HOST_ST_BAD_ARGUMENT;
  auto& share = *static_cast<vemra_worker_args*>(argument);

  *share.partial = vec_run_native([&share](auto form) {
    return vemra_block_pass(form, {share.x, share.y, share.n, share.p, share.q}, share.first_row,
                            share.last_row, {share.rowsum_x, share.rowsum_y});
  });
  share.status = 0;
  // Pairs with the acquire load in await_workers, so whoever reads true also sees the results
  // written before. The share must not be touched after this, as its memory may be freed at once.
  std::atomic_ref(share.finished).store(true, std::memory_order_release);
  return 0;
}
