// The checks of the regression data file.
#pragma once

#include <string>

#include "check/finding.h"

namespace floodfreq::check {

/// Checks the regression data file `path`: that each region's section is there
/// once, that every header count matches its section, that every value can be
/// read and makes sense (t values, standard errors, symmetric positive
/// semidefinite covariance matrices), that nothing is left over, and that a
/// session loads each region's model from its own section. Adds what it finds
/// to `findings`; false when the file cannot be read at all.
bool check_regression_file(const std::string& path, FileFindings& findings);

}  // namespace floodfreq::check
