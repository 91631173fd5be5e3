// Reading a gaged site's at-site estimates from cells or numbers, and the
// names of the columns that hold them.
#include "api/gaged_values.h"

#include <charconv>
#include <cmath>
#include <string>

#include "estimate/return_periods.h"
#include "textio/free_number.h"
#include "textio/shortest_text.h"
#include "textio/trim.h"

namespace floodfreq::api {
namespace {

// The names of the gaged columns, made once from the return periods.
struct GagedColumnNames {
  // Both arrays run parallel to kReturnPeriods, so one index finds a period and its two column
  // names.
  std::array<std::string, kReturnPeriodCount> discharge;
  std::array<std::string, kReturnPeriodCount> variance;
};

// Built on the first call and kept in a function-local static, whose initialisation C++ makes
// thread-safe. The string views that gaged_discharge_column and gaged_variance_column hand out
// point into these strings, so the object must never be rebuilt or returned by value.
const GagedColumnNames& gaged_column_names() {
  static const GagedColumnNames names = [] {
    GagedColumnNames made;
    for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
      std::string label = shortest_text(kReturnPeriods[i].years);
      for (char& c : label) {
        // A dot in a period's label becomes an underscore: "1.25" gives gaged_q1_25 and
        // gaged_var1_25.
        if (c == '.') c = '_';
      }
      made.discharge[i] = "gaged_q" + label;
      made.variance[i] = "gaged_var" + label;
    }
    return made;
  }();
  return names;
}

// A `period` of -1 marks a failure that belongs to no single return period, as for the record
// length.
SiteFailure failure(SiteProblem problem, std::string_view column, int period,
                    std::string_view text = {}) {
  SiteFailure failed;
  failed.problem = problem;
  failed.column = column;
  failed.period = period;
  failed.text = std::string(text);
  return failed;
}

// std::to_chars without a format writes the shortest text that reads back as the same double. That
// takes at most 24 characters, so 32 are enough and the error code needs no test. No terminating
// null is written, hence the length taken from written.ptr.
std::string double_text(double value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

// A gaged value's cell: nothing when it is absent or blank.
std::variant<std::optional<float>, SiteFailure> read_cell(std::optional<std::string_view> cell,
                                                          std::string_view column, int period,
                                                          DecimalMark mark) {
  if (!cell) return std::nullopt;
  const std::string_view text = trim_blanks(*cell);
  if (text.empty()) return std::nullopt;
  float value = 0.0f;
  if (read_cell_real(text, mark, value) != CellReading::Number) {
    return failure(SiteProblem::GagedNotANumber, column, period, text);
  }
  // Infinity would pass the positive test below, so finiteness has to be tested first.
  if (!std::isfinite(value)) {
    return failure(SiteProblem::BeyondSinglePrecision, column, period, text);
  }
  // Zero must be refused, not stored: GagedValues uses 0 for a value not given, so an accepted 0
  // would silently vanish. Written as a negation, the test would also refuse NaN.
  if (!(value > 0.0f)) return failure(SiteProblem::GagedNotPositive, column, period, text);
  return value;
}

// A gaged value given in numbers, checked as a double and as a float.
std::variant<float, SiteFailure> read_number(double value, std::string_view column, int period) {
  // The text is made from the double, before narrowing, so that a failure shows the number as it
  // was given.
  const std::string text = double_text(value);
  if (!std::isfinite(value)) return failure(SiteProblem::NotFinite, column, period, text);
  // Narrowing can overflow: 1e39 is finite as a double but lies beyond the largest float, about
  // 3.4e38, and becomes infinity.
  const float single = static_cast<float>(value);
  if (!std::isfinite(single)) {
    return failure(SiteProblem::BeyondSinglePrecision, column, period, text);
  }
  // Tested after narrowing because 1e-60 is positive as a double but rounds to 0 as a float, which
  // would then count as not given.
  if (!(single > 0.0f)) return failure(SiteProblem::GagedNotPositive, column, period, text);
  return single;
}

// Lets the reader loop over every return period even when a span is shorter than
// kReturnPeriodCount or empty.
std::optional<std::string_view> cell_at(std::span<const std::optional<std::string_view>> cells,
                                        std::size_t i) {
  return i < cells.size() ? cells[i] : std::nullopt;
}

// Places the values of `given` into `values` (discharges or variances, whose
// columns are `column` and begin with `family`).
std::optional<SiteFailure> place_numbers(std::span<const PeriodValue> given,
                                         std::array<float, kReturnPeriodCount>& values,
                                         std::string_view (*column)(std::size_t),
                                         std::string_view family) {
  // `values` must come in zeroed, since a positive entry is taken as already placed. On a failure
  // the entries placed so far stay, and the callers then drop the whole result.
  for (const PeriodValue& number : given) {
    const std::optional<std::size_t> i = return_period_index(number.return_period);
    if (!i) {
      // No index means no single column to name, so the family prefix stands in for it and the
      // text carries the unknown period.
      return failure(SiteProblem::UnknownReturnPeriod, family, -1,
                     double_text(number.return_period));
    }
    const int period = static_cast<int>(*i);
    // read_number yields only positive values, so a positive entry proves that this period came
    // earlier in `given`. The repeat is reported before the second value is even looked at.
    if (values[*i] > 0.0f) return failure(SiteProblem::RepeatedReturnPeriod, column(*i), period);
    auto value = read_number(number.value, column(*i), period);
    if (SiteFailure* failed = std::get_if<SiteFailure>(&value)) return std::move(*failed);
    values[*i] = std::get<float>(value);
  }
  return std::nullopt;
}

}  // namespace

bool GagedValues::any() const {
  for (const float q : discharge) {
    if (q > 0.0f) return true;
  }
  return false;
}

bool GagedValues::any_variance() const {
  for (const float v : variance) {
    if (v > 0.0f) return true;
  }
  return false;
}

std::string_view gaged_discharge_column(std::size_t i) {
  return gaged_column_names().discharge[i];
}

std::string_view gaged_variance_column(std::size_t i) {
  return gaged_column_names().variance[i];
}

std::optional<std::size_t> return_period_index(double years) {
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    // The comparison is exact, with no tolerance: 1.25 matches, 1.2501 finds nothing, and NaN
    // equals no period.
    if (static_cast<double>(kReturnPeriods[i].years) == years) return i;
  }
  return std::nullopt;
}

std::variant<GagedValues, SiteFailure> read_gaged_values(const GagedCells& cells) {
  GagedValues values;
  // A table without gaged columns, as most are, gives none.
  if (cells.discharge.empty() && cells.variance.empty() && !cells.years) return values;
  // The first failure ends the reading, so this order decides which one is reported: each period's
  // discharge, then its variance, then the next period, and the record length last.
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    const int period = static_cast<int>(i);
    auto q = read_cell(cell_at(cells.discharge, i), gaged_discharge_column(i), period,
                       cells.decimal_mark);
    if (SiteFailure* failed = std::get_if<SiteFailure>(&q)) return std::move(*failed);
    values.discharge[i] = std::get<std::optional<float>>(q).value_or(0.0f);
    auto v =
        read_cell(cell_at(cells.variance, i), gaged_variance_column(i), period, cells.decimal_mark);
    if (SiteFailure* failed = std::get_if<SiteFailure>(&v)) return std::move(*failed);
    values.variance[i] = std::get<std::optional<float>>(v).value_or(0.0f);
  }
  // The record length stays an optional and, unlike the arrays, does not use 0 for absent.
  auto years = read_cell(cells.years, kGagedYearsColumn, -1, cells.decimal_mark);
  if (SiteFailure* failed = std::get_if<SiteFailure>(&years)) return std::move(*failed);
  values.years = std::get<std::optional<float>>(years);
  if (auto failed = check_gaged_values(values)) return std::move(*failed);
  return values;
}

std::variant<GagedValues, SiteFailure> read_gaged_values(const GagedNumbers& numbers) {
  GagedValues values;
  if (numbers.discharge.empty() && numbers.variance.empty() && !numbers.years) return values;
  // All discharges are placed before any variance, so a bad discharge of a late period is reported
  // ahead of a bad variance of an early one. Entries may come in any order of periods.
  if (auto failed =
          place_numbers(numbers.discharge, values.discharge, gaged_discharge_column, "gaged_q")) {
    return std::move(*failed);
  }
  if (auto failed =
          place_numbers(numbers.variance, values.variance, gaged_variance_column, "gaged_var")) {
    return std::move(*failed);
  }
  if (numbers.years) {
    auto years = read_number(*numbers.years, kGagedYearsColumn, -1);
    if (SiteFailure* failed = std::get_if<SiteFailure>(&years)) return std::move(*failed);
    values.years = std::get<float>(years);
  }
  // The cross-check needs all three kinds of value in place, so it runs only once each has been
  // read.
  if (auto failed = check_gaged_values(values)) return std::move(*failed);
  return values;
}

std::optional<SiteFailure> check_gaged_values(const GagedValues& values) {
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    const int period = static_cast<int>(i);
    const bool q = values.discharge[i] > 0.0f;
    const bool v = values.variance[i] > 0.0f;
    // Tested before the missing discharge: a variance given beside a record length is reported as
    // that conflict even when its discharge is absent too.
    if (v && values.years) {
      return failure(SiteProblem::GagedYearsAndVariance, gaged_variance_column(i), period);
    }
    if (v && !q) {
      return failure(SiteProblem::GagedVarianceWithoutDischarge, gaged_variance_column(i), period);
    }
    // With a discharge of 500 at one period, no variance there and no record length, the failure
    // names that period's discharge column, even if other periods have variances.
    if (q && !v && !values.years) {
      return failure(SiteProblem::GagedWithoutWeight, gaged_discharge_column(i), period);
    }
  }
  // Values that are all absent pass, so a row whose gaged cells are blank is no failure.
  if (values.years && !values.any()) {
    return failure(SiteProblem::GagedYearsWithoutDischarge, kGagedYearsColumn, -1);
  }
  return std::nullopt;
}

}  // namespace floodfreq::api
