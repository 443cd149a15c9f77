/*
 * Sends messages of severities 0 to 4 through the reporting function and checks which arrive, at
 * which severity, and how many. Options in the simulated host's registry set the threshold, the
 * severity given to the lowest messages, and the limits for notes and errors. The limits are used
 * up as messages pass, so both the order of the calls and the life of a host matter.
 */
#include "rng/report.h"

#include <gmock/gmock.h>

#include <string>

#include "support/test_host.h"

namespace {

using testing::ElementsAre;

/// Reports at each of the severities, and gives those at which the messages arrived.
std::string arrivals(test_host& host, const std::string& severities) {
  std::string arrived;
  for (const char severity : severities) {
    host.lines.clear();
    rng_report(severity - '0', RNG_MSG_METHOD, "name");
    // The first character of a line is the severity at which it arrived, so a raised severity
    // shows up as a different digit and a dropped message as a dash.
    const bool sent = !host.lines.empty() && host.lines.back().ends_with("|Generator: name.");
    arrived += sent ? host.lines.back().front() : '-';
  }
  return arrived;
}

TEST(Report, OptionsDecideWhatArrivesAndAtWhichSeverity) {
  // The second option applies to severities 0 and 1: with WARN and WARNING they arrive as 3, while
  // 2 stays below the threshold and is dropped, giving "33-34".
  const struct {
    const char16_t *threshold, *severity;
    const char* arrived;
  } rows[] = {
      {u"", u"", "----4"},         {u"ALL", u"", "22234"},
      {u"info", u"", "-2234"},     {u"YES", u"", "--234"},
      {u"NOTES", u"", "--234"},    {u"WARNINGS", u"", "---34"},
      {u"NONE", u"", "-----"},     {u"NO", u"ERROR", "-----"},
      {u"", u"ERRORS", "44--4"},   {u"WARN", u"WARNING", "33-34"},
      {u"INFO", u"ALL", "--234"},  {u"LOUD", u"", "----4"},
      {u"NOTE", u"NONE", "--234"},
  };
  for (const auto& row : rows) {
    // A new host for each row keeps options and used-up limits from reaching the next one.
    test_host host;
    host.registry.values[u"OSENV.QEB_RNG_MESSAGES"] = row.threshold;
    host.registry.values[u"OSENV.QEB_RNG_SEVERITY"] = row.severity;
    EXPECT_EQ(arrivals(host, "01234"), row.arrived) << "row " << &row - rows;
  }
}

TEST(Report, NotesAndErrorsHaveTheirOwnLimits) {
  test_host host;
  // Without an option 101 errors pass, as in a countdown that is created at 100 and runs to 0.
  EXPECT_EQ(arrivals(host, std::string(103, '4')), std::string(101, '4') + "--");

  host.registry.values[u"OSENV.QEB_RNG_MESSAGES"] = u"ALL";
  host.registry.values[u"OSENV.QEB_RNG_NOTE_LIMIT"] = u"2";
  host.registry.values[u"OSENV.QEB_RNG_ERROR_LIMIT"] = u"1";
  // A limit that is already set is lowered before the first message, so 2 admits two notes.
  // Severity 3 draws on the error limit: it uses up the single error, and the 4 after it is
  // dropped.
  EXPECT_EQ(arrivals(host, "13242"), "232--");

  host.registry.values[u"OSENV.QEB_RNG_NOTE_LIMIT"] = u"0";
  host.registry.values[u"OSENV.QEB_RNG_ERROR_LIMIT"] = u"3000000000";
  EXPECT_EQ(arrivals(host, "24"), "-4");
}

TEST(Report, PassesOnTheSinksFailureAndCountsNothingWithoutASink) {
  test_host host;
  host.refuse(service::message);
  EXPECT_EQ(rng_report(HOST_LEVEL_ERROR, RNG_MSG_METHOD, "name"), REFUSED);
  EXPECT_THAT(host.messages, ElementsAre(0x8c7fe828, REFUSED));

  // The first call may have left keys behind; clearing them makes the last check speak for the
  // call without a sink alone.
  host.registry.values.clear();
  host.table.message_sink = nullptr;
  EXPECT_EQ(rng_report(HOST_LEVEL_ERROR, RNG_MSG_METHOD, "name"), 0);
  EXPECT_TRUE(host.registry.values.empty());
}

}  // namespace
