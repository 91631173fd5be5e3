// The regression data file by the look of its lines: headers, data lines and
// the sections they make.
#pragma once

#include <cstdint>
#include <vector>

#include "check/file_text.h"

namespace floodfreq::check {

/// What a line of the regression data file is, by its look alone.
enum class LineKind : std::uint8_t {
  Empty,   ///< blanks and tabs only: every read passes over it
  Header,  ///< begins with a letter, as every region code does
  Data,    ///< any other line that holds something (a data line begins with a number)
};

/// One section as the file's lines lay it out: a header line and the lines up to
/// the next one.
struct SectionLines {
  std::int64_t header_line = 0;
  /// The last line before the next header line (or the file's last line).
  std::int64_t last_line = 0;
  /// Lines after the header, up to the next header line, that hold something.
  std::int64_t data_lines = 0;
};

/// The regression data file by the look of its lines.
struct RegressionLayout {
  /// The kind of each line: line n at index n − 1.
  std::vector<LineKind> lines;
  std::vector<SectionLines> sections;

  LineKind kind(std::int64_t line) const {
    return line >= 1 && line <= static_cast<std::int64_t>(lines.size())
               ? lines[static_cast<std::size_t>(line - 1)]
               : LineKind::Empty;
  }
};

/// Lays out the lines of `text`.
RegressionLayout lay_out(const FileText& text);

}  // namespace floodfreq::check
