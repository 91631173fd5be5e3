// The estimate of one site, one return period at a time.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "data/region_model.h"
#include "estimate/proximity.h"
#include "estimate/regions.h"

namespace floodfreq {

/// A site's watershed characteristics as typed, in its region's order.
using Characteristics = std::array<float, kMostCharacteristics>;

/// The results of one return period.
struct EstimateRow {
  /// Return period, years.
  float return_period;
  /// Peak discharge, cubic feet per second, rounded as reported.
  float discharge;
  /// The same discharge before that rounding, from which the interval bounds
  /// are formed.
  float unrounded_discharge;
  /// x0 · V · x0ᵀ, never negative.
  float leverage;
  /// Leverage plus model error variance, as adjusted for a nearby station.
  float prediction_variance;
  /// Standard error of prediction, log10 units.
  float sep_log;
  /// Standard error of prediction, percent.
  float sep_percent;
  /// Equivalent years of record.
  float years_of_record;
  /// Bounds of the 50, 67, 90 and 95 percent prediction intervals, rounded as
  /// reported.
  std::array<float, 4> lower;
  std::array<float, 4> upper;
  /// Whether the leverage exceeded the return period's limit: the site lies
  /// beyond the data the equations were fitted to.
  bool beyond_observed;
};

/// The estimate of one site, one return period at a time. It reads and writes
/// no stream: the caller reports each row as it comes, so that rows already
/// computed are reported when a later return period ends the run.
class SiteEstimate {
 public:
  /// Prepares the site: its explanatory vector and standard deviation S. Raises
  /// a MathFailure naming the characteristic when one has no logarithm.
  SiteEstimate(const RegionDefinition& region, const RegionModel& model,
               const Characteristics& characteristics, ProximityAdjustment proximity);

  /// Estimates return period `i` (0 to 10, in order). Raises a MathFailure
  /// naming the step when a function meets an argument out of its range.
  EstimateRow estimate(int i);

  const std::array<float, kMostCoefficients>& explanatory_vector() const { return x0_; }
  float standard_deviation() const { return s_; }
  /// Whether some return period's leverage exceeded its limit.
  bool beyond_observed() const { return beyond_observed_; }
  /// Return periods whose leverage was negative or not a number and was set to 0.
  std::int32_t negative_leverage_count() const { return negative_leverage_count_; }
  /// The proximity adjustment as it stands after the return periods estimated
  /// so far.
  const ProximityAdjustment& proximity() const { return proximity_; }

 private:
  const RegionDefinition& region_;
  const RegionModel& model_;
  ProximityAdjustment proximity_;
  std::array<float, kMostCoefficients> x0_{};
  float s_ = 0.0f;
  bool beyond_observed_ = false;
  std::int32_t negative_leverage_count_ = 0;
};

/// The characteristics outside their observed range, in the region's order:
/// each draws its range warning.
struct RangeWarnings {
  std::array<const Characteristic*, kMostCharacteristics> characteristics{};
  int count = 0;

  /// The characteristics outside their range, the first `count` entries.
  std::span<const Characteristic* const> outside() const {
    return std::span(characteristics.data(), static_cast<std::size_t>(count));
  }
};

/// The characteristics of `region` whose values in `characteristics` lie
/// outside their observed range (those whose range is checked).
RangeWarnings range_warnings(const RegionDefinition& region,
                             const Characteristics& characteristics);

/// The factor 10^(√VP · t) of a prediction interval of return period `i`
/// (counted from 0) whose prediction variance is `prediction_variance` and
/// whose t value is `t`: the upper bound is the factor times the unrounded
/// discharge, the lower bound the discharge divided by it. Raises a
/// MathFailure at the interval step for a negative variance.
float interval_factor(float prediction_variance, float t, int i);

/// A characteristic's value as it enters the equations; a value with no
/// logarithm raises a MathFailure naming `characteristic` (its index).
float transformed(Transform transform, float value, int characteristic);

}  // namespace floodfreq
