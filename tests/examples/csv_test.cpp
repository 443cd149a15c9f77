/*
 * Checks the CSV reader on short texts, which parse passes to it as a stream named in.csv. A good
 * text gives a table with its values stored row by row; a fault gives a std::runtime_error that
 * starts with the name and the line.
 */
#include "examples/csv.h"

#include <gmock/gmock.h>

#include <sstream>

#include "host/missing.h"

namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

csv_table parse(const std::string& text) {
  std::istringstream in(text);
  return read_csv(in, "in.csv");
}

TEST(Csv, ReadsNumbersUnderAnyUsualHeader) {
  // The last text combines a byte order mark, CRLF line ends, blanks around numbers, a plus sign
  // and a quoted number.
  for (const char* text :
       {"1,-2.5\n3e2,4", "a,b\n1,-2.5\n3e2,4\n\n", "\"w\",\"x, y\"\n1,-2.5\n300,4",
        "\xEF\xBB\xBF"
        "1, -2.5\r\n+300 ,\"4\"\r\n"}) {
    const csv_table table = parse(text);
    EXPECT_EQ(std::pair(table.rows, table.cols), std::pair(2, 2)) << text;
    EXPECT_THAT(table.values, ElementsAre(1, -2.5, 300, 4)) << text;
  }
}

TEST(Csv, TakesAnEmptyFieldOrNAAsMissing) {
  const auto missing = testing::Truly(host_is_missing);
  EXPECT_THAT(parse("NA,\n1,NA").values, ElementsAre(missing, missing, 1, missing));
  // In a single column a blank line is a row with a missing value, but the final newline adds no
  // row.
  EXPECT_THAT(parse("x\n1\n\n2\n").values, ElementsAre(1, missing, 2));
}

TEST(Csv, NamesTheFileAndLineOfAFault) {
  // A first line with a number in it is data, not a header, so the b in '1,b' is a fault. '1.5x'
  // and 'NaN' do not pass for headers either, and a number too large for a double is refused.
  const std::pair<std::string, std::string> rows[] = {
      {"", "in.csv:1: no rows of data"},
      {"a,b\n", "in.csv:2: no rows of data"},
      {"a,b\n1,2\n3\n", "in.csv:3: expected 2 fields, found 1"},
      {"1,2\n3,4x\n", "in.csv:2: '4x' is not a number"},
      {"1,b\n3,4\n", "in.csv:1: 'b' is not a number"},
      {"1.5x\n2\n", "in.csv:1: '1.5x' is not a number"},
      {"NaN\n2\n", "in.csv:1: 'NaN' is not a number"},
      {",a\n1,2\n", "in.csv:1: the first column has no name; is it row numbers?"},
      {"x\n1e999\n", "in.csv:2: '1e999' is not a number"},
  };
  for (const auto& row : rows) {
    EXPECT_THAT([&] { parse(row.first); }, ThrowsMessage<std::runtime_error>(row.second));
  }
  EXPECT_THAT([] { read_csv("absent.csv"); },
              ThrowsMessage<std::runtime_error>("absent.csv:1: cannot be read"));
}

}  // namespace
