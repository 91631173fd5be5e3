// Checking both data files of a folder.
#include "check/check_files.h"

#include "check/regression_check.h"
#include "check/station_check.h"
#include "data/data_folder.h"

namespace floodfreq::check {
// Checks the two files independently, so an unreadable one does not hide the other's findings,
// then merges the findings and derives the exit status. The folder overload only builds the paths
// and hands them on.
CheckResult check_data_files(const std::string& folder) {
  const DataFilePaths paths = DataFilePaths::in(folder);
  return check_data_files(paths.regression_data, paths.station_ratios);
}

CheckResult check_data_files(const std::string& regression_path, const std::string& station_path) {
  std::vector<FileFindings> files;
  files.emplace_back(regression_path);
  files.emplace_back(station_path);
  const bool regression_read = check_regression_file(files[0].file(), files[0]);
  const bool stations_read = check_station_file(files[1].file(), files[1]);

  CheckResult result;
  result.findings = in_report_order(files);
  for (const Finding& finding : result.findings) {
    ++(finding.severity == Severity::Error ? result.errors : result.warnings);
  }
  // A file that cannot be read outranks errors found in the other; warnings alone leave the status
  // at kNoErrors.
  if (!regression_read || !stations_read) {
    result.status = kCannotCheck;
  } else if (result.errors > 0) {
    result.status = kErrorsFound;
  }
  return result;
}

}  // namespace floodfreq::check
