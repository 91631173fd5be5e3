// Finds the first number of an estimate that is not finite, not positive, not
// rising with the return period, or a bound outside the intervals it must hold.
#include "api/result_check.h"

#include <cmath>
#include <limits>

#include "api/site_answer.h"

namespace floodfreq::api {
namespace {

// One number of a row, with what it is and how it must rise: strictly (a
// discharge compared before its rounding), or not fall (a rounded bound).
struct Field {
  ResultQuantity quantity;
  int interval;
  float value;
  enum class Rise : std::uint8_t { None, Strictly, NotFalling } rise;
  float compared;
};

// The row's numbers in the order they are checked.
std::array<Field, 12> fields_of(const EstimateRow& row) {
  using Rise = Field::Rise;
  std::array<Field, 12> fields{{
      {ResultQuantity::Discharge, -1, row.discharge, Rise::Strictly, row.unrounded_discharge},
      {ResultQuantity::StandardErrorPercent, -1, row.sep_percent, Rise::None, 0.0f},
      {ResultQuantity::StandardErrorLog, -1, row.sep_log, Rise::None, 0.0f},
      {ResultQuantity::EquivalentYears, -1, row.years_of_record, Rise::None, 0.0f},
  }};
  for (std::size_t k = 0; k < row.lower.size(); ++k) {
    const int interval = static_cast<int>(k);
    fields[4 + 2 * k] = {ResultQuantity::LowerBound, interval, row.lower[k], Rise::NotFalling,
                         row.lower[k]};
    fields[5 + 2 * k] = {ResultQuantity::UpperBound, interval, row.upper[k], Rise::NotFalling,
                         row.upper[k]};
  }
  return fields;
}

// Whether `field` rises from `before`, as its kind of rise asks.
bool rises(const Field& field, const Field& before) {
  switch (field.rise) {
    case Field::Rise::None:
      return true;
    case Field::Rise::Strictly:
      return field.compared > before.compared;
    case Field::Rise::NotFalling:
      break;
  }
  return field.compared >= before.compared;
}

// Whether a bound lies where it must beside `other`, the discharge or the same
// bound of a narrower interval: a lower bound not above it, an upper one not
// below it.
bool on_its_side(bool upper, float bound, float other) {
  return upper ? bound >= other : bound <= other;
}

// The fault of bound `f` of `fields` (a row's, in the order of fields_of) that
// is not around the row's discharge or not outside the interval before it.
std::optional<InvalidResult> misplaced_bound(const std::array<Field, 12>& fields, std::size_t f,
                                             int period) {
  const Field& field = fields[f];
  const bool upper = field.quantity == ResultQuantity::UpperBound;
  InvalidResult invalid{field.quantity, ResultFault::NotAroundDischarge, period, field.interval,
                        field.value};
  const float discharge = fields[0].value;
  if (!on_its_side(upper, field.value, discharge)) {
    invalid.previous = discharge;
    return invalid;
  }
  if (field.interval > 0 && !on_its_side(upper, field.value, fields[f - 2].value)) {
    invalid.fault = ResultFault::NotNested;
    invalid.previous = fields[f - 2].value;
    return invalid;
  }
  return std::nullopt;
}

// The first fault of the bounds at a further level of an estimate's rows, each
// compared with the return period before's only in rows of one method.
std::optional<InvalidResult> first_in_level(const LevelBounds& bounds, const Estimate& estimate) {
  const auto& rows = estimate.rows;
  const auto& methods = estimate.methods;
  for (std::size_t i = 0; i < bounds.lower.size(); ++i) {
    for (const bool upper : {false, true}) {
      const auto& values = upper ? bounds.upper : bounds.lower;
      InvalidResult invalid{upper ? ResultQuantity::UpperBound : ResultQuantity::LowerBound,
                            ResultFault::NotFinite, static_cast<int>(i), -1, values[i]};
      invalid.level = bounds.percent;
      if (!std::isfinite(values[i])) return invalid;
      if (!(values[i] > 0.0f)) {
        invalid.fault = ResultFault::NotPositive;
        return invalid;
      }
      if (!on_its_side(upper, values[i], rows[i].discharge)) {
        invalid.fault = ResultFault::NotAroundDischarge;
        invalid.previous = rows[i].discharge;
        return invalid;
      }
      if (i > 0 && methods[i] == methods[i - 1] && !(values[i] >= values[i - 1])) {
        invalid.fault = ResultFault::NotRising;
        invalid.previous = values[i - 1];
        return invalid;
      }
    }
  }
  return std::nullopt;
}

// Whether `value` is finite and positive (false for a NaN).
bool finite_and_positive(float value) {
  return value > 0.0f && value <= std::numeric_limits<float>::max();
}

// Whether every number of `rows` passes the checks of first_invalid_result,
// found by comparisons alone, without naming a fault: the search for the first
// fault runs only when there is one. Each rule of that search has its
// comparison here (a rule added there is added here too: its tests fail
// otherwise, the faulty rows passing as sound).
bool all_sound(const std::array<EstimateRow, kReturnPeriodCount>& rows,
               const std::array<RowMethod, kReturnPeriodCount>& methods) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const EstimateRow& row = rows[i];
    if (!(finite_and_positive(row.discharge) && finite_and_positive(row.sep_percent) &&
          finite_and_positive(row.sep_log) && finite_and_positive(row.years_of_record))) {
      return false;
    }
    for (std::size_t k = 0; k < row.lower.size(); ++k) {
      if (!(finite_and_positive(row.lower[k]) && finite_and_positive(row.upper[k]))) return false;
      // Around the discharge, and outside the interval before.
      if (!(row.lower[k] <= row.discharge && row.upper[k] >= row.discharge)) return false;
      if (k > 0 && !(row.lower[k] <= row.lower[k - 1] && row.upper[k] >= row.upper[k - 1])) {
        return false;
      }
    }
    if (i == 0 || methods[i] != methods[i - 1]) continue;
    const EstimateRow& before = rows[i - 1];
    if (!(row.unrounded_discharge > before.unrounded_discharge)) return false;
    for (std::size_t k = 0; k < row.lower.size(); ++k) {
      if (!(row.lower[k] >= before.lower[k] && row.upper[k] >= before.upper[k])) return false;
    }
  }
  return true;
}

}  // namespace

std::optional<InvalidResult> first_invalid_result(
    const std::array<EstimateRow, kReturnPeriodCount>& rows,
    const std::array<RowMethod, kReturnPeriodCount>& methods) {
  if (all_sound(rows, methods)) return std::nullopt;
  std::array<Field, 12> before{};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto fields = fields_of(rows[i]);
    for (std::size_t f = 0; f < fields.size(); ++f) {
      const Field& field = fields[f];
      InvalidResult invalid{field.quantity, ResultFault::NotFinite, static_cast<int>(i),
                            field.interval, field.value};
      if (!std::isfinite(field.value)) return invalid;
      if (!(field.value > 0.0f)) {
        invalid.fault = ResultFault::NotPositive;
        return invalid;
      }
      if (field.interval >= 0) {
        if (auto misplaced = misplaced_bound(fields, f, static_cast<int>(i))) return misplaced;
      }
      if (i == 0 || methods[i] != methods[i - 1]) continue;
      if (!rises(field, before[f])) {
        // The values compared: a discharge's before its rounding.
        invalid.fault = ResultFault::NotRising;
        invalid.value = field.compared;
        invalid.previous = before[f].compared;
        return invalid;
      }
    }
    before = fields;
  }
  return std::nullopt;
}

std::optional<InvalidResult> first_invalid_result(const Estimate& estimate) {
  if (auto invalid = first_invalid_result(estimate.rows, estimate.methods)) return invalid;
  if (estimate.unadjusted) {
    // The same rows without the adjustment: weighted where they are.
    std::array<RowMethod, kReturnPeriodCount> methods = estimate.methods;
    for (RowMethod& method : methods) {
      if (method == RowMethod::Adjusted) method = RowMethod::Regression;
    }
    if (auto invalid = first_invalid_result(*estimate.unadjusted, methods)) return invalid;
  }
  for (const LevelBounds& bounds : estimate.levels) {
    if (auto invalid = first_in_level(bounds, estimate)) return invalid;
  }
  for (const RegionPart& part : estimate.parts) {
    if (auto invalid = first_invalid_result(part.estimate)) {
      if (invalid->region == nullptr) invalid->region = part.estimate.region;
      return invalid;
    }
  }
  return std::nullopt;
}

}  // namespace floodfreq::api
