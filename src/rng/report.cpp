/*
 * Filters messages by a severity threshold and then by a countdown, both taken from host keys
 * through zqnrlook and zqnrlimit. A message below the threshold is dropped before the countdown,
 * so it does not use up the limit.
 */
#include "rng/report.h"

#include <algorithm>
#include <span>

#include "rng/name_value.h"

namespace {

constexpr int32_t NOTHING_PASSES = 9;
constexpr int64_t DEFAULT_LIMIT = 100;

constexpr zqnr_choice THRESHOLDS[] = {
    {u"NO", NOTHING_PASSES},           {u"NONE", NOTHING_PASSES},
    {u"ERROR", HOST_LEVEL_ERROR},      {u"ERRORS", HOST_LEVEL_ERROR},
    {u"WARN", HOST_LEVEL_WARNING},     {u"WARNING", HOST_LEVEL_WARNING},
    {u"WARNINGS", HOST_LEVEL_WARNING}, {u"NOTE", HOST_LEVEL_NOTE},
    {u"NOTES", HOST_LEVEL_NOTE},       {u"YES", HOST_LEVEL_NOTE},
    {u"INFO", HOST_LEVEL_INFO},        {u"ALL", HOST_LEVEL_PLAIN},
};

/// "NO" and "NONE" name no severity.
constexpr auto SEVERITIES = std::span(THRESHOLDS).subspan<2>();

}  // namespace

std::optional<int32_t> rng_admit_message(int32_t severity) {
  // Only severities below a note can be replaced.
  if (severity < HOST_LEVEL_NOTE) {
    severity = zqnrlook(u"OSENV.QEB_RNG_SEVERITY", 0, severity, SEVERITIES);
  }
  if (severity < zqnrlook(u"OSENV.QEB_RNG_MESSAGES", 0, HOST_LEVEL_ERROR, THRESHOLDS)) {
    return std::nullopt;
  }

  const char16_t* limit =
      severity <= HOST_LEVEL_NOTE ? u"OSENV.QEB_RNG_NOTE_LIMIT" : u"OSENV.QEB_RNG_ERROR_LIMIT";
  // A count of 0 still passes, so a newly created key admits 101 messages.
  if (zqnrlimit(limit, 0, DEFAULT_LIMIT) < 0) return std::nullopt;
  return std::max<int32_t>(severity, HOST_LEVEL_NOTE);
}
