// Finds the first number of an estimate that is not finite, not positive or
// not rising with the return period.
#include "api/result_check.h"

#include <cmath>

namespace floodfreq::api {
namespace {

// One number of a row, with what it is and whether it must rise.
struct Field {
  ResultQuantity quantity;
  int interval;
  float value;
  bool rises;
};

// The row's numbers in the order they are checked.
std::array<Field, 12> fields_of(const EstimateRow& row) {
  std::array<Field, 12> fields{{
      {ResultQuantity::Discharge, -1, row.discharge, true},
      {ResultQuantity::StandardErrorPercent, -1, row.sep_percent, false},
      {ResultQuantity::StandardErrorLog, -1, row.sep_log, false},
      {ResultQuantity::EquivalentYears, -1, row.years_of_record, false},
  }};
  for (std::size_t k = 0; k < row.lower.size(); ++k) {
    const int interval = static_cast<int>(k);
    fields[4 + 2 * k] = {ResultQuantity::LowerBound, interval, row.lower[k], true};
    fields[5 + 2 * k] = {ResultQuantity::UpperBound, interval, row.upper[k], true};
  }
  return fields;
}

}  // namespace

std::optional<InvalidResult> first_invalid_result(
    const std::array<EstimateRow, kReturnPeriodCount>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto fields = fields_of(rows[i]);
    for (std::size_t f = 0; f < fields.size(); ++f) {
      const Field& field = fields[f];
      InvalidResult invalid{field.quantity,      ResultFault::NotFinite,
                            static_cast<int>(i), field.interval,
                            field.value,         0.0f};
      if (!std::isfinite(field.value)) return invalid;
      if (!(field.value > 0.0f)) {
        invalid.fault = ResultFault::NotPositive;
        return invalid;
      }
      if (i > 0 && field.rises) {
        const float previous = fields_of(rows[i - 1])[f].value;
        if (!(field.value > previous)) {
          invalid.fault = ResultFault::NotRising;
          invalid.previous = previous;
          return invalid;
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace floodfreq::api
