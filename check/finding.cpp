// Findings: their severity's word and the report order of all files' findings.
#include "check/finding.h"

#include <algorithm>

namespace floodfreq::check {

std::string_view severity_word(Severity severity) {
  return severity == Severity::Error ? "error" : "warning";
}

std::vector<Finding> in_report_order(const std::vector<FileFindings>& files) {
  std::vector<Finding> ordered;
  for (const FileFindings& file : files) {
    std::vector<Finding> findings = file.all();
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    ordered.insert(ordered.end(), findings.begin(), findings.end());
  }
  return ordered;
}

}  // namespace floodfreq::check
