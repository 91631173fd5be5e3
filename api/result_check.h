// The check of an estimate's numbers before any front end reports them: every
// value finite and positive, discharges and interval bounds rising with the
// return period.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "estimate/site_estimate.h"

namespace floodfreq::api {

/// A number of an estimate's row.
enum class ResultQuantity : std::uint8_t {
  Discharge,
  StandardErrorPercent,
  StandardErrorLog,
  EquivalentYears,
  LowerBound,  ///< the lower bound of one of the four intervals
  UpperBound,  ///< the upper bound of one of the four intervals
};

/// What is wrong with it.
enum class ResultFault : std::uint8_t {
  NotFinite,
  NotPositive,
  /// Not above the same quantity of the return period before (discharges and
  /// interval bounds only: a standard error or a count of equivalent years may
  /// fall with the return period).
  NotRising,
};

/// The first number of an estimate that no front end may report as one.
struct InvalidResult {
  ResultQuantity quantity;
  ResultFault fault;
  /// The return period (from 0, in kReturnPeriods' order).
  int period = 0;
  /// The interval of a bound (from 0: 50, 67, 90, 95 percent); -1 for the others.
  int interval = -1;
  float value = 0.0f;
  /// The quantity at the return period before, when it does not rise.
  float previous = 0.0f;
};

/// The first number of `rows` that is not finite, not positive, or (for the
/// discharges and the interval bounds) not above that of the return period
/// before, in the order of the return periods and, within one, of the row's
/// fields (discharge, standard errors, equivalent years, then each interval's
/// lower and upper bound); nothing when every number is sound.
std::optional<InvalidResult> first_invalid_result(
    const std::array<EstimateRow, kReturnPeriodCount>& rows);

}  // namespace floodfreq::api
