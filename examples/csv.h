#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

/// Row-major numbers.
struct csv_table {
  int32_t rows = 0;
  int32_t cols = 0;
  std::vector<double> values;
};

/// Reads comma-separated numbers. The first line may be a header, which has names and no numbers;
/// an empty field or NA becomes the host's missing value.
///
/// Throws std::runtime_error, with the name and the line, when the text is unreadable, empty,
/// ragged or not numeric.
csv_table read_csv(std::istream& in, const std::string& name);
csv_table read_csv(const std::string& path);
