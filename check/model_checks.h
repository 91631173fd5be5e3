// The checks of the values of one group of a region's model.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "check/finding.h"
#include "data/regression_data_file.h"

namespace floodfreq::check {

/// Checks the values of `group`, just read into `model` from the lines starting
/// at `line`, for a region with p explanatory variables named `region` in the
/// findings: a value left unset (NaN in `model`, which the reader leaves as it
/// was), not finite, t values not positive or not increasing, standard errors
/// not positive.
void check_group_values(const SectionGroup& group, int p, const RegionModel& model,
                        std::int64_t line, std::string_view region, FileFindings& findings);

/// Checks the covariance matrix of return period `period` once its p + 1 rows
/// are read, from the lines `row_lines`: symmetric within kSymmetryTolerance,
/// then positive semidefinite. A matrix with a value that is not finite is
/// left alone (check_group_values has found it).
void check_covariance(int period, int p, const RegionModel& model,
                      const std::array<std::int64_t, kMostCoefficients>& row_lines,
                      std::string_view region, FileFindings& findings);

}  // namespace floodfreq::check
