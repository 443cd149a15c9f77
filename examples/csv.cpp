/*
 * Turns comma-separated text into a row-major table of doubles. read_csv first takes in all lines,
 * then splits each into trimmed fields and parses them in order. The first line fixes the number
 * of columns, even when it is a header and adds no row. A problem ends the reading with an
 * exception that names the source and the line, so a caller gets a whole table or none.
 */
#include "examples/csv.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace {

constexpr auto MISSING_VALUE = std::bit_cast<double>(uint64_t{0xFFFFFE0000000000});
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

std::string trimmed(const std::string& text) {
  // The carriage return is here because files are opened in binary mode, where CRLF lines keep it.
  constexpr const char* BLANKS = " \t\r";
  const size_t first = text.find_first_not_of(BLANKS);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(BLANKS) + 1 - first);
}

/// Splits at the commas outside double quotes, and drops the quotes.
std::vector<std::string> split(const std::string& line) {
  // Starting with one field makes a blank line a single empty field: a missing value in a
  // one-column file, a wrong count in a wider one.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  std::ranges::transform(fields, fields.begin(), trimmed);
  return fields;
}

bool is_missing(std::string_view field) { return field.empty() || field == "NA"; }

std::optional<double> parse_number(std::string_view field) {
  // std::from_chars takes no plus sign, so "+5" loses it; "+-5" keeps it and is refused.
  if (field.starts_with('+') && !field.starts_with("+-")) field.remove_prefix(1);
  double value = 0;
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data(), end, value);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

/// What merely starts like a number is no name: a typing error must not cost the first row.
bool is_header(const std::vector<std::string>& fields) {
  // With this test "12a,5" is no header but data, and the 12a is reported as an error.
  const auto is_name = [](const std::string& field) {
    return !is_missing(field) && !parse_number(field) && field.find_first_of("0123456789+-.") != 0;
  };
  return std::ranges::any_of(fields, is_name) &&
         std::ranges::none_of(fields, [](auto& field) { return parse_number(field).has_value(); });
}

std::vector<std::string> read_lines(std::istream& in) {
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (!lines.empty() && lines[0].starts_with(BYTE_ORDER_MARK)) {
    lines[0].erase(0, BYTE_ORDER_MARK.size());
  }
  while (!lines.empty() && trimmed(lines.back()).empty()) lines.pop_back();
  return lines;
}

}  // namespace

csv_table read_csv(std::istream& in, const std::string& name) {
  const auto error = [&](size_t line, const std::string& problem) {
    return std::runtime_error(name + ":" + std::to_string(line + 1) + ": " + problem);
  };

  // Has to be asked before reading, which sets the stream's end and fail flags even when all goes
  // well.
  const bool opened = in.good();
  const std::vector<std::string> lines = read_lines(in);
  if (!opened || in.bad()) throw error(lines.size(), "cannot be read");

  csv_table table;
  for (size_t line = 0; line < lines.size(); ++line) {
    const std::vector<std::string> fields = split(lines[line]);
    if (line == 0) {
      table.cols = static_cast<int32_t>(fields.size());
      if (is_header(fields)) {
        // As data, the row numbers that some programs export would make any two files dependent.
        if (fields[0].empty())
          throw error(line, "the first column has no name; is it row numbers?");
        continue;
      }
    }
    if (std::ssize(fields) != table.cols) {
      throw error(line, "expected " + std::to_string(table.cols) + " fields, found " +
                            std::to_string(fields.size()));
    }
    for (const std::string& field : fields) {
      const std::optional<double> value = parse_number(field);
      // std::from_chars also accepts "inf" and "nan", so a parsed value must be finite; text that
      // does not parse must be a missing value.
      if (value ? !std::isfinite(*value) : !is_missing(field)) {
        throw error(line, "'" + field + "' is not a number");
      }
      table.values.push_back(value.value_or(MISSING_VALUE));
    }
    ++table.rows;
  }
  if (table.rows == 0) throw error(lines.size(), "no rows of data");
  return table;
}

csv_table read_csv(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return read_csv(file, path);
}
