// The lines of a data file as the programs' channels split them, kept whole
// for the checks that look at the text itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace floodfreq::check {

/// Every line of a file, without its line end (a carriage return before the
/// line feed dropped, a last line without one kept), as an input channel
/// gives them.
struct FileText {
  std::vector<std::string> lines;

  /// Line `number` (from 1); empty past the end.
  std::string_view line(std::int64_t number) const {
    return number >= 1 && number <= static_cast<std::int64_t>(lines.size())
               ? std::string_view(lines[static_cast<std::size_t>(number - 1)])
               : std::string_view();
  }
  std::int64_t line_count() const { return static_cast<std::int64_t>(lines.size()); }
};

/// Reads every line of the file `path` through an input channel numbered
/// `channel_number`; a file that cannot be read raises its IoFailure.
FileText read_file_lines(const std::string& path, int channel_number);

}  // namespace floodfreq::check
