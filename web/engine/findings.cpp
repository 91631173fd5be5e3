// The checker's findings, in the checker's own words and form.
#include "web/engine/findings.h"

#include "check/check_files.h"
#include "check/finding_output.h"

namespace floodfreq::web {

using emscripten::val;

namespace {

// Runs the data checker over a folder and packs its result into one JavaScript object: an array of
// findings, then the error and warning counts, the status and a summary. The checker's text lines
// are matched to its findings by position, and the last line serves as the summary.
std::string without_line_end(std::string line) {
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

}  // namespace

val data_file_findings(const std::string& folder) {
  const check::CheckResult result = check::check_data_files(folder);
  const std::vector<std::string> lines = check::text_lines(result);
  val findings = val::array();
  for (std::size_t k = 0; k < result.findings.size(); ++k) {
    const check::Finding& finding = result.findings[k];
    val item = val::object();
    item.set("file", finding.file);
    // Passed as a double, which is what a JavaScript number holds.
    item.set("line", static_cast<double>(finding.line));
    item.set("severity", std::string(check::severity_word(finding.severity)));
    item.set("code", finding.code);
    item.set("message", finding.message);
    // Relies on text_lines giving one line per finding, in the same order.
    item.set("text", without_line_end(lines[k]));
    findings.call<void>("push", item);
  }
  val check = val::object();
  check.set("findings", findings);
  check.set("errors", result.errors);
  check.set("warnings", result.warnings);
  check.set("status", result.status);
  check.set("summary", without_line_end(lines.back()));
  return check;
}

}  // namespace floodfreq::web
