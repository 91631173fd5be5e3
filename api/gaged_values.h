// The at-site flood-frequency estimates of a gaged site, given to weight its
// regression estimate with: discharges by return period, with the record
// length or each discharge's variance; and the columns that hold them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "api/cell_numbers.h"
#include "api/site_failure.h"
#include "data/region_model.h"

namespace floodfreq::api {

/// What a gaged site gives for weighting: for each return period (in the
/// order of kReturnPeriods) the at-site discharge, and either the systematic
/// record length or, for each period, the variance of the at-site log10
/// discharge. A value not given is 0.
struct GagedValues {
  /// At-site discharge, cubic feet per second.
  std::array<float, kReturnPeriodCount> discharge{};
  /// Variance of the at-site log10 discharge, squared log10 units.
  std::array<float, kReturnPeriodCount> variance{};
  /// Systematic record length, years.
  std::optional<float> years;

  /// Whether any return period has a discharge.
  bool any() const;
  /// Whether any value at all is given.
  bool given() const { return any() || years.has_value() || any_variance(); }
  bool any_variance() const;
};

/// The column of the at-site discharge of return period `i` (from 0):
/// "gaged_q1_25", "gaged_q100".
std::string_view gaged_discharge_column(std::size_t i);
/// The column of the variance of the at-site log10 discharge of return
/// period `i`: "gaged_var100".
std::string_view gaged_variance_column(std::size_t i);
/// The column of the systematic record length.
inline constexpr std::string_view kGagedYearsColumn = "gaged_years";

/// The index into kReturnPeriods of the return period `years` (1.25, 100);
/// none when it is none of the eleven.
std::optional<std::size_t> return_period_index(double years);

/// The cells of the gaged columns of a row of a table; none where the table
/// has no such column (and for the indexes past a span's end); an empty or
/// blank cell gives no value.
struct GagedCells {
  std::span<const std::optional<std::string_view>> discharge = {};
  std::span<const std::optional<std::string_view>> variance = {};
  std::optional<std::string_view> years = {};
  /// The decimal mark of the cells' numbers.
  DecimalMark decimal_mark = DecimalMark::Point;
};

/// A gaged value in numbers: the return period in years and the value.
struct PeriodValue {
  double return_period;
  double value;
};

/// The gaged values in numbers, as a front end gives them.
struct GagedNumbers {
  std::span<const PeriodValue> discharge = {};
  std::span<const PeriodValue> variance = {};
  std::optional<double> years = {};
};

/// Reads the gaged cells by the sites file's rules (numbers read as the
/// dialog reads a typed answer). Its failures, with `column` (and `period`
/// for a return period's value): GagedNotANumber, BeyondSinglePrecision,
/// GagedNotPositive; then what check_gaged_values finds.
std::variant<GagedValues, SiteFailure> read_gaged_values(const GagedCells& cells);

/// Reads gaged values given in numbers: as read_gaged_values, and
/// UnknownReturnPeriod (`text` the period) or RepeatedReturnPeriod for a
/// period that is none of the eleven or given twice; NotFinite for NaN or
/// infinity.
std::variant<GagedValues, SiteFailure> read_gaged_values(const GagedNumbers& numbers);

/// Whether the gaged values can weight an estimate: a discharge with neither
/// the record length nor its variance (GagedWithoutWeight), a variance
/// without its discharge (GagedVarianceWithoutDischarge), both the record
/// length and variances (GagedYearsAndVariance), or a record length without
/// any discharge (GagedYearsWithoutDischarge) is a failure.
std::optional<SiteFailure> check_gaged_values(const GagedValues& values);

}  // namespace floodfreq::api
