// The check of an estimate's numbers before any front end reports them: every
// value finite and positive, discharges and interval bounds rising with the
// return period, each interval around its discharge and within the wider ones.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "estimate/regions.h"
#include "estimate/site_estimate.h"

namespace floodfreq::api {

struct Estimate;
enum class RowMethod : std::uint8_t;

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
  /// Not rising with the return period (discharges and interval bounds only:
  /// a standard error or a count of equivalent years may fall with it).
  NotRising,
  /// An interval bound on the wrong side of its row's discharge: a lower
  /// bound above it or an upper bound below it.
  NotAroundDischarge,
  /// An interval bound within the interval of the lower level before it (50
  /// before 67 before 90 before 95 percent): a lower bound above that
  /// interval's, or an upper bound below it.
  NotNested,
};

/// The first number of an estimate that no front end may report as one.
struct InvalidResult {
  ResultQuantity quantity;
  ResultFault fault;
  /// The return period (from 0, in kReturnPeriods' order).
  int period = 0;
  /// The interval of a bound (from 0: 50, 67, 90, 95 percent); -1 for the
  /// others and for a bound at a further level.
  int interval = -1;
  /// The number (a discharge that does not rise: before its rounding).
  float value = 0.0f;
  /// What the number is compared with: the quantity at the return period
  /// before, when it does not rise; the row's discharge (rounded), when it
  /// is not around it; the same bound of the interval before, when not nested.
  float previous = 0.0f;
  /// The two-sided level, percent, of a bound at a level beyond the four
  /// fixed ones; 0 otherwise.
  double level = 0.0;
  /// For a basin across regions, the region whose own estimate holds the
  /// number; null for the site's own rows.
  const RegionDefinition* region = nullptr;
};

/// The first number of `rows` that is not finite, not positive, or (for the
/// discharges and the interval bounds) not rising with the return period, or
/// a bound not around its row's discharge or not nested, in the order of the
/// return periods and, within one, of the row's fields (discharge, standard
/// errors, equivalent years, then each interval's lower and upper bound);
/// nothing when every number is sound. A discharge rises when the one before
/// its rounding is above the return period before's; a bound, rounded as
/// reported, when it is not below the one before. A bound may equal the
/// rounded discharge, and the same bound of the interval before: rounding
/// may make them tie.
/// A row of a different method from the row before it (one weighted with a
/// gaged estimate beside one of the regression) is not compared with it.
std::optional<InvalidResult> first_invalid_result(
    const std::array<EstimateRow, kReturnPeriodCount>& rows,
    const std::array<RowMethod, kReturnPeriodCount>& methods = {});

/// The first number of `estimate` that no front end may report: of its rows
/// (see above), of its rows without the adjustment when it has them, of its
/// bounds at further levels (finite, positive, rising, around the row's
/// discharge), then of each region's own estimate for a basin across regions;
/// nothing when every number is sound.
std::optional<InvalidResult> first_invalid_result(const Estimate& estimate);

}  // namespace floodfreq::api
