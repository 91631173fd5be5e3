// The methods beyond one region's regression: intervals at further levels,
// the combination of a basin's regions by their shares, and the weighting of
// an estimate with a gaged one.
#pragma once

#include <array>
#include <span>

#include "api/gaged_values.h"
#include "api/site_answer.h"

namespace floodfreq::api {

/// The t values by which the intervals of one region's estimate are formed,
/// and the region's weight in the estimate they serve (1 for a site in one
/// region).
struct RegionTValues {
  float weight = 1.0f;
  /// The region's own t values of the 50, 67, 90 and 95 percent intervals.
  std::array<float, 4> fixed{};
  /// Its t at each level asked beyond them (IntervalLevels::percents order).
  std::span<const float> levels = {};
};

/// The bounds at the levels `percents` of the rows of a one-region estimate,
/// formed as the fixed ones are: from each row's unrounded discharge and
/// prediction variance with the region's t at each level, then rounded.
void set_level_bounds(Estimate& estimate, std::span<const double> percents, const RegionTValues& t);

/// The rows of a basin across regions from the estimates of its regions
/// (`basin.parts`, with `t` the t values and weights of each, in the same
/// order). For each return period, every value is the sum of the regions'
/// unrounded values times their weights, summed in the regions' order (each
/// product and partial sum a float): the discharge, the standard error in
/// percent and in log units, the equivalent years, the leverage and each
/// bound (each region's bound formed from its own unrounded discharge,
/// prediction variance and t value); then the discharge and the bounds are
/// rounded as one region's are. The prediction variance is the square of
/// the combined standard error in log units; a row is beyond the observed
/// data when it is in some region, and adjusted when it is in some region.
/// The rows without the adjustment are combined likewise when every region
/// has them; the intervals at other levels when `percents` is not empty.
void combine_parts(Estimate& basin, std::span<const RegionTValues> t,
                   std::span<const double> percents);

/// Weights the rows of `estimate` for which `gaged` gives a discharge with
/// that discharge Qg, the regression's being Qr (its unrounded discharge),
/// E (its equivalent years) and Vr (its prediction variance). With the record
/// length N:
///   log Qw = (N log Qg + E log Qr) / (N + E), Vw = Vr E / (N + E), Ew = N + E;
/// with the variance Vg of log Qg:
///   log Qw = (Vr log Qg + Vg log Qr) / (Vr + Vg), Vw = Vr Vg / (Vr + Vg),
///   Ew = E Vr / Vw
/// (each product, sum and quotient a float, in the order written). The
/// standard errors follow from Vw as the regression's do from its variance,
/// and each bound is the sum over the regions of `t` of their weights times
/// the bound formed from Qw and Vw with the region's t value. Each weighted
/// row's method becomes Weighted and its regression row is kept.
void weight_with_gaged(Estimate& estimate, const GagedValues& gaged,
                       std::span<const RegionTValues> t, std::span<const double> percents);

}  // namespace floodfreq::api
