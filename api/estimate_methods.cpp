// Intervals at further levels, the share-weighted combination of a basin's
// regions and the weighting with a gaged estimate, each value a float formed
// in the order the header states.
#include "api/estimate_methods.h"

#include <cmath>

#include "estimate/checked_math.h"
#include "estimate/statistics.h"

namespace floodfreq::api {
namespace {

// The unrounded bounds of an interval of return period `i` around the
// discharge `q` of prediction variance `v` with the t value `t`, formed as
// the estimate forms its own.
struct Bounds {
  float lower;
  float upper;
};

// The bounds lie at equal distances from `q` on a logarithmic scale: with q = 100 and a factor of
// 2 they are 50 and 200. They are left unrounded so that callers can sum them first and round
// once.
Bounds bounds(float q, float v, float t, int i) {
  const float factor = interval_factor(v, t, i);
  return {q / factor, factor * q};
}

// A share-weighted sum of bounds, one region's at a time.
struct BoundSum {
  float lower = 0.0f;
  float upper = 0.0f;

  // The sum grows in the order of the calls. Single-precision addition depends on order, so
  // visiting the regions in another order could change the last digits.
  void add(float weight, const Bounds& b) {
    lower = lower + weight * b.lower;
    upper = upper + weight * b.upper;
  }
};

// The share-weighted combination of the regions' rows of return period `i`
// (`rows[p]` the row of region p), the intervals formed from each region's
// own discharge, variance and t values.
EstimateRow combine_rows(std::span<const EstimateRow* const> rows, std::span<const RegionTValues> t,
                         int i) {
  EstimateRow row{};
  // Needs at least one row, and all rows must be of the same period.
  row.return_period = rows[0]->return_period;
  float discharge = 0.0f;
  float sep_percent = 0.0f;
  float sep_log = 0.0f;
  float years = 0.0f;
  float leverage = 0.0f;
  std::array<BoundSum, 4> intervals{};
  for (std::size_t p = 0; p < rows.size(); ++p) {
    const EstimateRow& part = *rows[p];
    // The weights are used as given and not divided by their sum, so they must add up to 1.
    // Discharges of 100 and 200 with weights 0.25 and 0.75 give 175.
    const float w = t[p].weight;
    discharge = discharge + w * part.unrounded_discharge;
    sep_percent = sep_percent + w * part.sep_percent;
    sep_log = sep_log + w * part.sep_log;
    years = years + w * part.years_of_record;
    leverage = leverage + w * part.leverage;
    for (std::size_t k = 0; k < intervals.size(); ++k) {
      intervals[k].add(
          w, bounds(part.unrounded_discharge, part.prediction_variance, t[p].fixed[k], i));
    }
    row.beyond_observed = row.beyond_observed || part.beyond_observed;
  }
  row.unrounded_discharge = discharge;
  row.sep_percent = sep_percent;
  row.sep_log = sep_log;
  // The square of the combined standard error, not a weighted sum of variances: errors of 0.1 and
  // 0.2 with weights 0.25 and 0.75 give 0.175, so 0.030625 rather than 0.0325. weight_with_gaged
  // later reads this value.
  row.prediction_variance = sep_log * sep_log;
  row.years_of_record = years;
  row.leverage = leverage;
  for (std::size_t k = 0; k < intervals.size(); ++k) {
    row.lower[k] = round_three_figures(intervals[k].lower);
    row.upper[k] = round_three_figures(intervals[k].upper);
  }
  row.discharge = round_three_figures(discharge);
  return row;
}

// The bounds at each further level of the basin's row `i`, from the regions'.
void combine_levels(Estimate& basin, std::span<const RegionTValues> t, std::size_t i) {
  // `basin.levels` must already have its size, and each region's `levels` must hold a t value for
  // each of them, in the same order.
  for (std::size_t l = 0; l < basin.levels.size(); ++l) {
    BoundSum sum;
    for (std::size_t p = 0; p < basin.parts.size(); ++p) {
      const EstimateRow& part = basin.parts[p].estimate.rows[i];
      sum.add(t[p].weight, bounds(part.unrounded_discharge, part.prediction_variance,
                                  t[p].levels[l], static_cast<int>(i)));
    }
    basin.levels[l].lower[i] = round_three_figures(sum.lower);
    basin.levels[l].upper[i] = round_three_figures(sum.upper);
  }
}

std::vector<LevelBounds> empty_levels(std::span<const double> percents) {
  std::vector<LevelBounds> levels(percents.size());
  for (std::size_t l = 0; l < percents.size(); ++l)
    levels[l].percent = percents[l];
  return levels;
}

}  // namespace

// Replaces whatever levels the estimate held. The rows must be filled first, since the bounds are
// formed from their unrounded discharge and variance; the region's weight is not used here.
void set_level_bounds(Estimate& estimate, std::span<const double> percents,
                      const RegionTValues& t) {
  estimate.levels = empty_levels(percents);
  for (std::size_t l = 0; l < percents.size(); ++l) {
    LevelBounds& level = estimate.levels[l];
    for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
      const EstimateRow& row = estimate.rows[i];
      const Bounds b = bounds(row.unrounded_discharge, row.prediction_variance, t.levels[l],
                              static_cast<int>(i));
      level.lower[i] = round_three_figures(b.lower);
      level.upper[i] = round_three_figures(b.upper);
    }
  }
}

// Parts and t values are paired by position, so `t` must follow the order of `basin.parts`, and
// there may be no more parts than regions in the table.
void combine_parts(Estimate& basin, std::span<const RegionTValues> t,
                   std::span<const double> percents) {
  std::array<const EstimateRow*, kRegions.size()> rows{};
  const std::size_t count = basin.parts.size();
  basin.levels = empty_levels(percents);
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    bool adjusted = false;
    for (std::size_t p = 0; p < count; ++p) {
      const Estimate& part = basin.parts[p].estimate;
      rows[p] = &part.rows[i];
      adjusted = adjusted || part.methods[i] == RowMethod::Adjusted;
    }
    basin.rows[i] = combine_rows(std::span(rows.data(), count), t, static_cast<int>(i));
    // One adjusted region is enough to mark the basin's row as adjusted.
    basin.methods[i] = adjusted ? RowMethod::Adjusted : RowMethod::Regression;
    combine_levels(basin, t, i);
  }
  bool unadjusted = true;
  for (const RegionPart& part : basin.parts)
    unadjusted = unadjusted && part.estimate.unadjusted.has_value();
  // An unadjusted basin row needs the unadjusted row of each part; if one part lacks them,
  // `basin.unadjusted` is left untouched.
  if (!unadjusted) return;
  std::array<EstimateRow, kReturnPeriodCount> plain;
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    for (std::size_t p = 0; p < count; ++p)
      rows[p] = &(*basin.parts[p].estimate.unadjusted)[i];
    plain[i] = combine_rows(std::span(rows.data(), count), t, static_cast<int>(i));
  }
  basin.unadjusted = plain;
}

void weight_with_gaged(Estimate& estimate, const GagedValues& gaged,
                       std::span<const RegionTValues> t, std::span<const double> percents) {
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    const float gaged_discharge = gaged.discharge[i];
    // Written as a negation so that NaN is skipped along with zero and negative values; such a
    // period keeps its row and method and gets no weighting entry.
    if (!(gaged_discharge > 0.0f)) continue;
    const int period = static_cast<int>(i);
    EstimateRow& row = estimate.rows[i];
    GagedWeighting weighting;
    weighting.period = i;
    weighting.gaged_discharge = gaged_discharge;
    // Copied before the row is overwritten below, so that the regression's own figures stay
    // available.
    weighting.regression = row;

    const MathStep step{EstimateStep::GagedWeighting, -1, period};
    const float log_gaged = checked_log10(gaged_discharge, step);
    const float log_regression = checked_log10(row.unrounded_discharge, step);
    const float vr = row.prediction_variance;
    const float e = row.years_of_record;
    float log_weighted = 0.0f;
    float vw = 0.0f;
    float years = 0.0f;
    if (gaged.years) {
      const float n = *gaged.years;
      weighting.gaged_years = n;
      const float sum = n + e;
      // Weights by years: with n = 30, e = 10 and logarithms 3 and 2, the result is 110 / 40 =
      // 2.75, and the variance falls to a quarter of `vr`.
      log_weighted = (n * log_gaged + e * log_regression) / sum;
      vw = (vr * e) / sum;
      years = sum;
    } else {
      const float vg = gaged.variance[i];
      weighting.gaged_variance = vg;
      const float sum = vr + vg;
      // Each logarithm is weighted by the other's variance, so the more certain one counts more:
      // vr = 0.03 and vg = 0.01 give the gaged value a share of 0.75 and a variance of 0.0075. The
      // years become four times `e`, which keeps variance times years constant, as in the branch
      // above. Both variances must be above zero, as `vw` is a divisor.
      log_weighted = (vr * log_gaged + vg * log_regression) / sum;
      vw = (vr * vg) / sum;
      years = (e * vr) / vw;
    }
    const float discharge = std::pow(10.0f, log_weighted);
    row.unrounded_discharge = discharge;
    row.prediction_variance = vw;
    row.years_of_record = years;
    row.sep_log = checked_sqrt(vw, {EstimateStep::StandardError, -1, period});
    const MathStep percent_step{EstimateStep::StandardErrorPercent, -1, period};
    // For a variance of 0.0075 the exponent is 0.0398 and the percentage comes to about 20.1.
    const float growth = checked_exp(5.302f * vw, percent_step);
    row.sep_percent = 100.0f * checked_sqrt(growth - 1.0f, percent_step);
    // The intervals are formed anew around the one weighted discharge and variance; only the t
    // values still differ between regions. For a site in a single region, `t` holds one entry,
    // whose weight must be 1.
    for (std::size_t k = 0; k < 4; ++k) {
      BoundSum sum;
      for (const RegionTValues& region : t)
        sum.add(region.weight, bounds(discharge, vw, region.fixed[k], period));
      row.lower[k] = round_three_figures(sum.lower);
      row.upper[k] = round_three_figures(sum.upper);
    }
    for (std::size_t l = 0; l < percents.size(); ++l) {
      BoundSum sum;
      for (const RegionTValues& region : t)
        sum.add(region.weight, bounds(discharge, vw, region.levels[l], period));
      // Writes into levels that must already exist, so set_level_bounds or combine_parts has to
      // run first with the same percents.
      estimate.levels[l].lower[i] = round_three_figures(sum.lower);
      estimate.levels[l].upper[i] = round_three_figures(sum.upper);
    }
    row.discharge = round_three_figures(discharge);
    estimate.methods[i] = RowMethod::Weighted;
    // Entries are added in order of period and only for weighted rows, so an entry's index is not
    // its period; `weighting.period` holds that.
    estimate.weightings.push_back(weighting);
  }
}

}  // namespace floodfreq::api
