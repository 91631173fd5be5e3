// The check that a region's variances change smoothly with the return period:
// its model standard errors and the variances of its coefficients.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "check/finding.h"
#include "data/region_model.h"
#include "estimate/regions.h"
#include "textio/free_form.h"

namespace floodfreq::check {

/// The most that a model standard error or a coefficient's variance may
/// differ, as a factor either way, from the same value at a neighbouring
/// return period: they grow slowly with the return period, and a mistyped
/// exponent or decimal point makes one ten times too large or too small.
inline constexpr double kLargestVarianceStep = 3.0;

/// The return periods (from 0, in order) at which `values`, one per return
/// period, jump: a value beyond kLargestVarianceStep of the values at both
/// neighbouring return periods, on the same side of both, or, at the first or
/// the last return period, of its one neighbour when that neighbour lies
/// within kLargestVarianceStep of the next one on. Nothing when a value is not
/// finite or not positive (those have findings of their own).
std::vector<std::size_t> variance_jumps(std::span<const double> values);

/// The model standard errors as the file writes them (a model as a session
/// loads it holds their squares), and the places of the values that the check
/// points at, for each return period: the model standard error, and the
/// diagonal entries of the covariance matrix (the entry of row k at index k).
struct VariancePlaces {
  std::array<float, kReturnPeriodCount> written_standard_errors{};
  std::array<FreeValuePlace, kReturnPeriodCount> standard_errors{};
  std::array<std::array<FreeValuePlace, kMostCoefficients>, kReturnPeriodCount> diagonal{};
};

/// Warns of each model standard error (as written, in `places`), and of each
/// variance of a coefficient of `model` (a diagonal entry of the covariance
/// matrices), that jumps from the return periods beside it (see
/// variance_jumps), at its place.
void check_variance_steps(const RegionDefinition& region, const RegionModel& model,
                          const VariancePlaces& places, FileFindings& findings);

}  // namespace floodfreq::check
