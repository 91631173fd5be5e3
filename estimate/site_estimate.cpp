// One site's estimate: regression, leverage, prediction variance and intervals.
#include "estimate/site_estimate.h"

#include <cmath>

#include "estimate/checked_math.h"
#include "estimate/proximity.h"
#include "estimate/return_periods.h"
#include "estimate/statistics.h"

namespace floodfreq {

float transformed(Transform transform, float value, int characteristic) {
  // Carried into the failure so that it names the characteristic; the return period keeps its
  // default, since none is involved yet.
  const MathStep where{EstimateStep::Characteristic, characteristic};
  switch (transform) {
    case Transform::Log10:
      return checked_log10(value, where);
    case Transform::Log10OfOnePlus:
      // A percentage of -1 gives log10(0) and fails, and anything lower gives a negative argument
      // and fails too, but -0.5 gives log10(0.5) and is accepted.
      return checked_log10(value + 1.0f, where);
  }
  return value;
}

float interval_factor(float prediction_variance, float t, int i) {
  // For a variance of 0.04 and a t of 2 the factor is 10^(0.2 * 2), about 2.51, so a discharge of
  // 1000 has bounds near 2510 and 398 before rounding.
  return std::pow(10.0f,
                  checked_sqrt(prediction_variance, {EstimateStep::PredictionInterval, -1, i}) * t);
}

namespace {

// x · V · xᵀ over the leading size × size block of V (stored column after
// column): first x · V, then that row times xᵀ, each sum from its first term
// in order.
inline float quadratic_form(const std::array<float, kMostCoefficients>& x,
                            const std::array<float, kMostCoefficients * kMostCoefficients>& v,
                            int size) {
  // V keeps columns of kMostCoefficients elements even when size is 3, so that constant, not size,
  // is the step from one column to the next.
  std::array<float, kMostCoefficients> row_times_v{};
  matrix_product(row_times_v.data(), x.data(), v.data(), 1, size, size, 1, 1, kMostCoefficients);
  float form = 0.0f;
  matrix_product(&form, row_times_v.data(), x.data(), 1, size, 1, 1, 1, size);
  return form;
}

// quadratic_form, with the sizes of the regions' equations (three and four
// terms) each compiled on its own, its extents fixed.
float leverage_of(const std::array<float, kMostCoefficients>& x,
                  const std::array<float, kMostCoefficients * kMostCoefficients>& v, int size) {
  // The cases differ only in speed; any other size gets the same calculation through the default.
  switch (size) {
    case 3:
      return quadratic_form(x, v, 3);
    case 4:
      return quadratic_form(x, v, 4);
    default:
      return quadratic_form(x, v, size);
  }
}

}  // namespace

// The region and the model are kept by reference and must outlive this object. The proximity
// adjustment is a copy, which changes as return periods are estimated.
SiteEstimate::SiteEstimate(const RegionDefinition& region, const RegionModel& model,
                           const Characteristics& characteristics, ProximityAdjustment proximity)
    : region_(region), model_(model), proximity_(proximity) {
  // Counted apart from c because characteristics that are not explanatory take no component.
  std::size_t component = 0;
  x0_[component++] = 1.0f;
  for (std::size_t c = 0; c < region.asked().size(); ++c) {
    const Characteristic& characteristic = region.asked()[c];
    if (characteristic.explanatory) {
      x0_[component++] =
          transformed(characteristic.transform, characteristics[c], static_cast<int>(c));
    }
  }
  s_ = region.deviation.constant;
  for (const DeviationTerm& term : region.deviation.terms) {
    const std::size_t c = static_cast<std::size_t>(term.characteristic);
    // Transformed again from the typed value rather than read from x0_, since a term may name a
    // characteristic that has no component there, as the Blue Ridge relief does.
    const float value =
        transformed(region.characteristics[c].transform, characteristics[c], term.characteristic);
    s_ = s_ + term.coefficient * value;
  }
}

EstimateRow SiteEstimate::estimate(int i) {
  const std::size_t j = static_cast<std::size_t>(i);
  const ReturnPeriod& period = kReturnPeriods[j];
  const std::array<float, kMostCoefficients>& b = model_.coefficient[j];
  const int size = region_.p + 1;

  // Discharge from the regression: the intercept plus each term in order.
  float log_discharge = x0_[1] * b[1] + b[0];
  // Starts at 2 because the intercept and the first term are already in the sum.
  for (std::size_t k = 2; k < static_cast<std::size_t>(size); ++k) {
    log_discharge = log_discharge + x0_[k] * b[k];
  }
  EstimateRow row{};
  row.return_period = period.years;
  float discharge = std::pow(10.0f, log_discharge);

  // Leverage x0 · V · x0ᵀ, guarded against indefinite matrices.
  float leverage = leverage_of(x0_, model_.covariance[j], size);
  // NaN needs its own test because NaN < 0 is false. With the leverage at 0, the prediction
  // variance is the model error variance alone.
  if (leverage < 0.0f || std::isnan(leverage)) {
    leverage = 0.0f;
    ++negative_leverage_count_;
  }
  row.leverage = leverage;

  // The equivalent years are computed from the variance before adjust() runs. The row, its percent
  // error and its intervals then use what adjust() leaves in values, while the leverage stays as
  // computed.
  AdjustedValues values;
  values.discharge = discharge;
  values.prediction_variance = leverage + model_.model_error_variance[j];
  values.sep_log = checked_sqrt(values.prediction_variance, {EstimateStep::StandardError, -1, i});
  values.years_of_record =
      equivalent_years(s_, period.deviate, region_.skew, values.prediction_variance);
  proximity_.adjust(i, values);
  discharge = values.discharge;
  const float variance = values.prediction_variance;
  row.prediction_variance = variance;
  row.sep_log = values.sep_log;
  row.years_of_record = values.years_of_record;

  const MathStep percent_step{EstimateStep::StandardErrorPercent, -1, i};
  // For a variance of 0.04, exp(0.21208) is about 1.236, and the root of 0.236 gives an error near
  // 48.6 percent.
  const float growth = checked_exp(5.302f * variance, percent_step);
  row.sep_percent = 100.0f * checked_sqrt(growth - 1.0f, percent_step);

  for (std::size_t k = 0; k < 4; ++k) {
    const float factor = interval_factor(variance, model_.t_value[k], i);
    // Both bounds start from the unrounded discharge, so its rounding does not carry into them.
    row.upper[k] = round_three_figures(factor * discharge);
    row.lower[k] = round_three_figures(discharge / factor);
  }
  row.unrounded_discharge = discharge;
  row.discharge = round_three_figures(discharge);

  row.beyond_observed = leverage > period.leverage_limit;
  // Set and never cleared, so one return period over its limit marks the whole site.
  if (row.beyond_observed) beyond_observed_ = true;
  return row;
}

RangeWarnings range_warnings(const RegionDefinition& region,
                             const Characteristics& characteristics) {
  RangeWarnings warnings;
  for (std::size_t c = 0; c < region.asked().size(); ++c) {
    const Characteristic& characteristic = region.asked()[c];
    const float value = characteristics[c];
    // Both limits belong to the range: a value equal to low or high draws no warning.
    if (characteristic.range_checked &&
        (value < characteristic.low || value > characteristic.high)) {
      // The pointer refers to the region's own list, so it stays valid after the RangeWarnings
      // object is gone.
      warnings.characteristics[static_cast<std::size_t>(warnings.count++)] = &characteristic;
    }
  }
  return warnings;
}

}  // namespace floodfreq
