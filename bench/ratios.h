#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

/// One line of the closing table: a benchmark against its yardstick from the same run.
struct comparison {
  std::string work;
  std::string measured;
  std::string yardstick;
  /// Printed after the ratio.
  std::string unit;
  /// Whether to give the yardstick's time over the measured one, or the other way round.
  bool as_speedup;
  /// How many of the yardstick's tasks the measured one is held against.
  double yardstick_tasks = 1;
};

/// The usual console report, followed by the ratios. Of repeated runs the fastest counts, as the
/// one that the rest of the machine disturbed least.
class ratio_reporter : public benchmark::ConsoleReporter {
 public:
  explicit ratio_reporter(std::vector<comparison> comparisons);

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

  /// Whether any benchmark reported an error.
  bool failed() const { return failed_; }

 private:
  std::vector<comparison> comparisons_;
  std::map<std::string, double> seconds_;
  bool failed_ = false;
};
