// The checks of the values of one section group as they are read: unset, not
// finite, not positive, t values in order, covariance matrices.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "check/finding.h"
#include "data/regression_data_file.h"
#include "textio/free_form.h"

namespace floodfreq::check {

/// Where the values of one covariance row came from, value k at index k.
using RowPlaces = std::array<FreeValuePlace, kMostCoefficients>;

/// The place of a value as findings point at it.
inline Place place_of(const FreeValuePlace& value) {
  return {value.line, static_cast<std::int64_t>(value.column)};
}

/// Checks the values of `group`, just read into `model` from the places
/// `places` (one per value), for a region with p explanatory variables named
/// `region` in the findings: a value left unset (NaN in `model`, which the
/// reader leaves as it was), not finite, t values not positive or not
/// increasing, standard errors not positive or squaring to a variance that is
/// not positive or not finite.
void check_group_values(const SectionGroup& group, int p, const RegionModel& model,
                        std::span<const FreeValuePlace> places, std::string_view region,
                        FileFindings& findings);

/// Checks the covariance matrix of return period `period` once its p + 1 rows
/// are read, from the places `rows`: symmetric within kSymmetryTolerance, then
/// positive semidefinite, and each diagonal entry (a coefficient's variance)
/// positive. A matrix with a value that is not finite is left alone
/// (check_group_values has found it).
void check_covariance(int period, int p, const RegionModel& model,
                      const std::array<RowPlaces, kMostCoefficients>& rows, std::string_view region,
                      FileFindings& findings);

}  // namespace floodfreq::check
