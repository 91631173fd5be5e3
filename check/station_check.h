// The checks of the station-ratio file.
#pragma once

#include <string>

#include "check/finding.h"

namespace floodfreq::check {

/// Checks the station-ratio file `path`: that every entry can be read, that its
/// region code begins with a region's letter, that its drainage area, ratios and
/// year counts are positive and finite, and tells of ratios of exactly 1,
/// stations listed twice and entries past those a lookup reads. Adds what it
/// finds to `findings`; false when the file cannot be read at all.
bool check_station_file(const std::string& path, FileFindings& findings);

}  // namespace floodfreq::check
