// What every page of a site report shares: the table's columns, the program and
// data files that produced it, and when and by which command.
#pragma once

#include <string>
#include <vector>

#include "api/site_columns.h"
#include "record/provenance.h"

namespace floodfreq::site_report {

/// The run that a report tells about.
struct ReportRun {
  /// The columns of the table of sites (their names as given).
  api::SiteColumns columns;
  /// The program, its version and both data files with their SHA-256 digests.
  record::Provenance provenance;
  /// Whether the data files are the bundled synthetic sample data.
  bool sample_data = false;
  /// The command that produced the report, as one line.
  std::string command_line;
  /// When it was produced: "2026-12-26 01:05 UTC" (see report_date).
  std::string date;
};

/// The date and time, to the minute in UTC, of `seconds` since 1970.
std::string date_text(long long seconds);

/// The date of a report made now: date_text of the SOURCE_DATE_EPOCH
/// environment variable when it holds a number of seconds (so that a report
/// can be made again byte for byte), else of the present time.
std::string report_date();

/// `arguments` as one shell line: each argument quoted with ' when it holds
/// anything but letters, digits and -_./=:,+@%.
std::string command_line_text(const std::vector<std::string>& arguments);

}  // namespace floodfreq::site_report
