/*
 * Prints the usual console report as runs come in, keeping the shortest time per iteration under
 * each benchmark's name, and ends with a table of ratios between the named pairs.
 */
#include "bench/ratios.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <utility>

ratio_reporter::ratio_reporter(std::vector<comparison> comparisons)
    : ConsoleReporter(OO_None), comparisons_(std::move(comparisons)) {}

void ratio_reporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    failed_ = failed_ || run.error_occurred;
    if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
    const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
    // The first time of a name is stored, and later ones can only lower it: 5, 4 and 6 leave 4.
    double& best = seconds_.try_emplace(run.run_name.function_name, seconds).first->second;
    best = std::min(best, seconds);
  }
}

void ratio_reporter::Finalize() {
  std::ostream& out = GetOutputStream() << '\n' << std::fixed << std::setprecision(2);
  for (const comparison& c : comparisons_) {
    // A filter or an error can leave a side without a time; operator[] would then insert a zero.
    if (!seconds_.contains(c.measured) || !seconds_.contains(c.yardstick)) continue;
    const double cost = seconds_[c.measured] / (seconds_[c.yardstick] * c.yardstick_tasks);
    out << std::left << std::setw(48) << c.work << (c.as_speedup ? 1 / cost : cost) << ' ' << c.unit
        << '\n';
  }
}
