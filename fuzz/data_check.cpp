// Fuzz target: floodfreq-check's findings on arbitrary contents of both data
// files.
//
// Input: byte 0 turns stretching on (bit 7); bytes 1 and 2 (little-endian) give
// the length of the regression data file, taken from the bytes after them (as
// many as there are); the rest is the station-ratio file. Both are files in
// memory, read by their /proc/self/fd paths. Checks that the check
// ends with status 0, 1 or 2, as its findings say: 2 exactly when a file cannot
// be read, else 1 exactly when there is an error; that every finding names one
// of the two files, a line of that file and a column of that line (or the
// place just after it), a known code, and a message of printable ASCII only;
// and that the findings are in file and line order.

#include <cstdint>
#include <set>
#include <string>

#include "check/check_files.h"
#include "check/finding_output.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace floodfreq::check;
using namespace floodfreq::fuzz;

const std::set<std::string> kCodes = {
    "unreadable",
    "before-first-section",
    "count-mismatch",
    "count-not-a-number",
    "section-unknown",
    "section-repeated",
    "section-missing",
    "section-cut-short",
    "not-a-number",
    "value-unset",
    "not-finite",
    "not-positive",
    "t-not-increasing",
    "covariance-asymmetric",
    "covariance-not-psd",
    "left-over",
    "load-fails",
    "region-unknown",
    "ratio-one",
    "station-repeated",
    "entry-cut-short",
    "entries-past-limit",
    "byte-order-mark",
    "decimal-comma",
    "value-missing",
    "no-entries",
    "ratio-out-of-range",
    "years-out-of-range",
    "variance-not-positive",
    "discharge-not-rising",
    "discharge-out-of-range",
    "discharge-curve-bent",
    "variance-jump",
    "estimate-fails",
    "t-values-inconsistent",
};

bool printable(const std::string& text) {
  for (const char c : text) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const bool stretch = (data[0] & 0x80) != 0;
  const std::string_view rest = as_text(data + 3, size - 3);
  const std::size_t length = std::min<std::size_t>(data[1] | (data[2] << 8), rest.size());
  const std::string regression = stretched(rest.substr(0, length), stretch);
  const std::string stations = stretched(rest.substr(length), stretch);
  static MemoryFile regression_file;
  static MemoryFile station_file;
  regression_file.fill(regression);
  station_file.fill(stations);

  const CheckResult result = check_data_files(regression_file.path(), station_file.path());
  require(result.status == 0 || result.status == 1 || result.status == 2,
          "a check ends with a status other than 0, 1 or 2");
  bool unreadable = false;
  int errors = 0;
  std::size_t file = 0;
  std::int64_t line = 0;
  for (const Finding& finding : result.findings) {
    const bool is_regression = finding.file == regression_file.path();
    require(is_regression || finding.file == station_file.path(), "a finding names another file");
    const std::size_t index = is_regression ? 0 : 1;
    require(index > file || (index == file && finding.line >= line),
            "the findings are out of file and line order");
    file = index;
    line = finding.line;
    const std::vector<std::string_view> lines = split_lines(is_regression ? regression : stations);
    require(finding.line >= 0 && finding.line <= static_cast<std::int64_t>(lines.size()),
            "a finding names a line past the end of its file");
    require(finding.column >= 0 && (finding.line > 0 || finding.column == 0),
            "a finding names a column of no line");
    require(finding.line == 0 ||
                finding.column <= static_cast<std::int64_t>(
                                      lines[static_cast<std::size_t>(finding.line - 1)].size()) +
                                      1,
            "a finding names a column past the end of its line");
    require(kCodes.contains(finding.code), "a finding has an unknown code");
    require(printable(finding.message), "a message holds a byte that is not printable ASCII");
    unreadable = unreadable || finding.code == "unreadable";
    errors += finding.severity == Severity::Error ? 1 : 0;
  }
  require(errors == result.errors, "the summary miscounts the errors");
  require((result.status == 2) == unreadable, "status 2 without a file that cannot be read");
  require(result.status == 2 || (result.status == 1) == (errors > 0),
          "the status does not follow the errors");
  require(!json_lines(result).empty() && !text_lines(result).empty(), "no output");
  return 0;
}
