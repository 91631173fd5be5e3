// floodfreq-check's findings on both data files and the exit status they give.
#pragma once

#include <string>
#include <vector>

#include "check/finding.h"

namespace floodfreq::check {

/// Exit statuses of floodfreq-check.
inline constexpr int kNoErrors = 0;
inline constexpr int kErrorsFound = 1;
/// A file cannot be read at all, or the command line is wrong.
inline constexpr int kCannotCheck = 2;

/// The findings of both data files and the exit status they give.
struct CheckResult {
  std::vector<Finding> findings;
  int status = kNoErrors;
  int errors = 0;
  int warnings = 0;
};

/// Checks the regression data file and the station-ratio file of the folder
/// `folder` (the working folder when empty), naming them in the findings as the
/// folder joined with their names.
CheckResult check_data_files(const std::string& folder);

/// Checks the regression data file `regression_path` and the station-ratio file
/// `station_path`, naming them in the findings by these paths.
CheckResult check_data_files(const std::string& regression_path, const std::string& station_path);

}  // namespace floodfreq::check
