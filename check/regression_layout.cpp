// Lays out the lines of the regression data file by their look.
#include "check/regression_layout.h"

#include <string_view>

namespace floodfreq::check {
namespace {

LineKind kind_of(std::string_view line) {
  // The blank test comes first so that line[0] exists below. That one character decides, so an
  // indented region code counts as data.
  if (line.find_first_not_of(" \t") == std::string_view::npos) return LineKind::Empty;
  const char first = line[0];
  const bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
  return letter ? LineKind::Header : LineKind::Data;
}

}  // namespace

RegressionLayout lay_out(const FileText& text) {
  RegressionLayout layout;
  for (std::int64_t number = 1; number <= text.line_count(); ++number) {
    const LineKind kind = kind_of(text.line(number));
    layout.lines.push_back(kind);
    if (kind == LineKind::Header) {
      layout.sections.push_back({number, number, 0});
    } else if (!layout.sections.empty()) {
      layout.sections.back().last_line = number;
      if (kind == LineKind::Data) ++layout.sections.back().data_lines;
    }
  }
  return layout;
}

}  // namespace floodfreq::check
