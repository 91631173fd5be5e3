// The codes of proximity outcomes and warnings, and the words of failures.
#include "record/codes.h"

#include <charconv>
#include <cmath>

#include "api/gaged_values.h"
#include "estimate/math_failure.h"
#include "estimate/return_periods.h"
#include "record/fields.h"
#include "textio/shortest_text.h"
#include "textio/utf8.h"

namespace floodfreq::record {
namespace {

// Adds the quotes without escaping any inside the text: the result is wording for a message, not a
// JSON string or a CSV cell.
std::string quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}

// "log10: SING error": the function and the kind of a math failure.
std::string math_reason(const MathFailure& failure) {
  std::string reason(function_name(failure.function));
  reason += ": ";
  reason += kind_name(failure.kind);
  reason += " error";
  return reason;
}

// Gives an empty string for a failure that names no characteristic. site_failure_text calls this
// before it looks at the problem, so a missing characteristic has to be harmless here.
std::string column_of(const api::SiteFailure& failure) {
  return failure.characteristic ? std::string(failure.characteristic->column) : std::string();
}

// Empty without a region, for the same reason as column_of: it is called for failures of every
// kind.
std::string region_of(const api::SiteFailure& failure) {
  return failure.region ? std::string(code_text(*failure.region)) : std::string();
}

// "the 100-year discharge", "the lower bound of the 25-year 95 percent
// interval": the number of an estimate at fault.
std::string result_name(const api::InvalidResult& result, int period) {
  using api::ResultQuantity;
  // `period` is an index into kReturnPeriods, not a number of years, and must be within that
  // table; nothing here checks it.
  const std::string years = shortest_text(kReturnPeriods[static_cast<std::size_t>(period)].years);
  // An interval of 0 or more is an index into kIntervalPercents, whose text is used as it stands.
  // A negative one means that the interval has no entry there, and its percentage is then written
  // from result.level.
  const auto bound = [&](const char* which) {
    const std::string percent =
        result.interval >= 0
            ? std::string(kIntervalPercents[static_cast<std::size_t>(result.interval)])
            : shortest_text(static_cast<float>(result.level));
    return std::string("the ") + which + " bound of the " + years + "-year " + percent +
           " percent interval";
  };
  switch (result.quantity) {
    case ResultQuantity::Discharge:
      return "the " + years + "-year discharge";
    case ResultQuantity::StandardErrorPercent:
      return "the " + years + "-year standard error of prediction in percent";
    case ResultQuantity::StandardErrorLog:
      return "the " + years + "-year standard error of prediction in log units";
    case ResultQuantity::EquivalentYears:
      return "the " + years + "-year equivalent years of record";
    case ResultQuantity::LowerBound:
      return bound("lower");
    case ResultQuantity::UpperBound:
      // The upper bound leaves the switch to share the return below it, which also gives a value
      // should the quantity be none of the enumerators.
      break;
  }
  return bound("upper");
}

// A number of an estimate at fault, in four significant digits ("380.8",
// "4.555e+22", "inf").
std::string fault_number(float value) {
  // Infinities and NaN have no significant digits to round, so they take the wording of
  // shortest_text.
  if (!std::isfinite(value)) return shortest_text(value);
  char text[32];
  // The general format with precision 4 drops trailing zeros and changes to an exponent from 10000
  // up: 1234 gives "1234", 12340 gives "1.234e+04". The longest such text is far shorter than the
  // 32 characters of the buffer, so the conversion cannot run out of room.
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 4);
  return std::string(text, end.ptr);
}

// Why an estimate's number is not reported: "the estimate is not reported:
// the 500-year discharge, 1230 cfs, is not above the 200-year one, 1500 cfs",
// "..., the lower bound of the 1.25-year 50 percent interval, 293 cfs, is
// above the 1.25-year discharge, 276 cfs".
std::string invalid_result_text(const api::InvalidResult& result) {
  // Builds the sentence from the left: the region if there is one, the quantity from result_name,
  // then the fault. NotFinite and NotPositive need only the value itself; the other faults also
  // quote result.previous, the number that the value was compared with, so it must be set for
  // them.
  std::string text = "the estimate is not reported: ";
  // A null region leaves out the phrase "in region ...", and the sentence goes straight on to the
  // quantity.
  if (result.region != nullptr) {
    text += "in region " + std::string(code_text(*result.region)) + ", ";
  }
  text += result_name(result, result.period);
  const std::string value = fault_number(result.value);
  const std::string years =
      shortest_text(kReturnPeriods[static_cast<std::size_t>(result.period)].years);
  // Where a bound lies that is on the wrong side of what it must hold.
  const char* side = result.quantity == api::ResultQuantity::LowerBound ? "above" : "below";
  switch (result.fault) {
    case api::ResultFault::NotFinite:
      return text + " is not a finite number (" + value + ")";
    case api::ResultFault::NotPositive:
      return text + " is not positive (" + value + ")";
    case api::ResultFault::NotAroundDischarge:
      return text + ", " + value + " cfs, is " + side + " the " + years + "-year discharge, " +
             fault_number(result.previous) + " cfs";
    // The interval is compared with the entry before it in kIntervalPercents, so this fault needs
    // an interval of at least 1: with 0, or with the negative value of an interval given by its
    // level, the index would lie outside the table.
    case api::ResultFault::NotNested:
      return text + ", " + value + " cfs, is " + side + " that of the " + years + "-year " +
             std::string(kIntervalPercents[static_cast<std::size_t>(result.interval - 1)]) +
             " percent interval, " + fault_number(result.previous) + " cfs";
    case api::ResultFault::NotRising:
      // NotRising is worded after the switch, where both forms name the return period before this
      // one. It therefore needs a period index of at least 1.
      break;
  }
  const std::string before = fault_number(result.previous) + " cfs";
  // A discharge is said to be "not above" the one before, which is also true of two equal
  // discharges. The wording for the other quantities, "below that of", fits only a real drop.
  if (result.quantity == api::ResultQuantity::Discharge) {
    return text + ", " + value + " cfs, is not above the " +
           shortest_text(kReturnPeriods[static_cast<std::size_t>(result.period - 1)].years) +
           "-year one, " + before;
  }
  return text + ", " + value + " cfs, is below that of the " +
         shortest_text(kReturnPeriods[static_cast<std::size_t>(result.period - 1)].years) +
         "-year return period, " + before;
}

}  // namespace

// The switch has no default, so a compiler that warns of unhandled enumerators can point out a new
// status. The return after it serves only a value outside the enumerators.
std::string_view proximity_code(ProximityStatus status) {
  switch (status) {
    case ProximityStatus::NotAsked:
      return "not_asked";
    case ProximityStatus::Adjusted:
      return "adjusted";
    case ProximityStatus::UnknownStation:
      return "unknown_station";
    case ProximityStatus::AreaTooDifferent:
      return "area_too_different";
  }
  return "not_asked";
}

// Appends to `out` and adds no separator, so a caller that joins several warnings has to put one
// between them.
void append_warning_code(std::string& out, const api::Warning& warning) {
  switch (warning.kind) {
    case api::WarningKind::UnknownStation:
      // The two proximity warnings borrow their codes from proximity_code, so that a warning and
      // the proximity field cannot come to spell the same outcome differently.
      out += proximity_code(ProximityStatus::UnknownStation);
      return;
    case api::WarningKind::AreaTooDifferent:
      out += proximity_code(ProximityStatus::AreaTooDifferent);
      return;
    case api::WarningKind::BeyondObservedData:
      out += "beyond_observed_data";
      return;
    case api::WarningKind::NegativeLeverage:
      out += "negative_leverage:";
      // The count follows the colon as a plain decimal number: a count of 3 gives
      // "negative_leverage:3".
      out += std::to_string(warning.count);
      return;
    case api::WarningKind::OutOfObservedRange:
      // The code belongs to the characteristic that is out of range, so a warning of this kind
      // must have its characteristic set; it is dereferenced without a check.
      out += warning.characteristic->warning_code;
      return;
    case api::WarningKind::StationBeyond32Bits:
      out += kStationBeyond32Bits;
      return;
  }
}

// False for the two outcomes that proximity_code already names, which would otherwise be told
// twice in a record. The test is by exclusion: a new kind of warning counts as listed unless it is
// added here.
bool listed_in_warnings(const api::Warning& warning) {
  return warning.kind != api::WarningKind::UnknownStation &&
         warning.kind != api::WarningKind::AreaTooDifferent;
}

// Depends on the problem alone; the column, the region and the offending text appear only in the
// sentence from site_failure_text. Both functions switch over the same enumerators, so a new
// problem needs a case in each, or it falls to the general "site_failure" here and to the general
// sentence there.
std::string_view site_problem_code(api::SiteProblem problem) {
  using api::SiteProblem;
  switch (problem) {
    case SiteProblem::RegionEmpty:
      return "region_empty";
    case SiteProblem::UnknownRegion:
      return "unknown_region";
    case SiteProblem::NoSuchColumn:
      return "no_such_column";
    case SiteProblem::CellEmpty:
      return "cell_empty";
    case SiteProblem::NotANumber:
      return "not_a_number";
    case SiteProblem::MissingCharacteristic:
      return "missing_characteristic";
    case SiteProblem::UnknownCharacteristic:
      return "unknown_characteristic";
    case SiteProblem::UnusedCharacteristic:
      return "unused_characteristic";
    case SiteProblem::RepeatedCharacteristic:
      return "repeated_characteristic";
    case SiteProblem::NotFinite:
      return "not_finite";
    case SiteProblem::BeyondSinglePrecision:
      return "beyond_single_precision";
    case SiteProblem::StationNotANumber:
      return "station_not_a_number";
    case SiteProblem::StationBeyond32Bits:
      return "station_beyond_32_bits";
    case SiteProblem::BelowGate:
      return "below_gate";
    case SiteProblem::NoLogarithm:
      return "no_logarithm";
    case SiteProblem::EstimateOutOfRange:
      return "estimate_out_of_range";
    case SiteProblem::MalformedRow:
      return "malformed_row";
    case SiteProblem::SharesMalformed:
      return "shares_malformed";
    case SiteProblem::ShareNotANumber:
      return "share_not_a_number";
    case SiteProblem::ShareNotPositive:
      return "share_not_positive";
    case SiteProblem::RegionRepeated:
      return "region_repeated";
    case SiteProblem::SharesDoNotSum:
      return "shares_do_not_sum";
    case SiteProblem::GagedNotANumber:
      return "gaged_not_a_number";
    case SiteProblem::GagedNotPositive:
      return "gaged_not_positive";
    case SiteProblem::UnknownReturnPeriod:
      return "unknown_return_period";
    case SiteProblem::RepeatedReturnPeriod:
      return "repeated_return_period";
    case SiteProblem::GagedWithoutWeight:
      return "gaged_without_weight";
    case SiteProblem::GagedVarianceWithoutDischarge:
      return "gaged_variance_without_discharge";
    case SiteProblem::GagedYearsAndVariance:
      return "gaged_years_and_variance";
    case SiteProblem::GagedYearsWithoutDischarge:
      return "gaged_years_without_discharge";
    case SiteProblem::GagedWithStation:
      return "gaged_with_station";
    case SiteProblem::TValuesDoNotFit:
      return "t_values_do_not_fit";
    case SiteProblem::ResultNotValid:
      return "result_not_valid";
    case SiteProblem::DecimalComma:
      return "decimal_comma";
    case SiteProblem::DecimalPoint:
      return "decimal_point";
  }
  return "site_failure";
}

// A site in one region has no parts and reports its own status. With parts, the status is reported
// only if they all share it: adjusted and adjusted give "adjusted", adjusted and not_asked give
// "mixed".
std::string_view proximity_field(const api::Estimate& estimate) {
  if (estimate.parts.empty()) return proximity_code(estimate.proximity.status);
  // The first part is the one that the others are measured against; it exists because an estimate
  // without parts has returned above.
  const ProximityStatus first = estimate.parts[0].estimate.proximity.status;
  for (const api::RegionPart& part : estimate.parts) {
    if (part.estimate.proximity.status != first) return "mixed";
  }
  return proximity_code(first);
}

std::string_view method_code(api::RowMethod method) {
  switch (method) {
    case api::RowMethod::Adjusted:
      return "adjusted";
    case api::RowMethod::Weighted:
      return "weighted";
    case api::RowMethod::Regression:
      // Regression shares the return after the switch, so it is also the answer for a value
      // outside the enumerators.
      break;
  }
  return "regression";
}

// Reduces the methods of an estimate to one code, ranked weighted, then adjusted, then regression.
// The methods regression, adjusted, regression give "adjusted"; a single weighted one gives
// "weighted". An empty list gives "regression".
std::string_view estimate_method_code(const api::Estimate& estimate) {
  api::RowMethod most = api::RowMethod::Regression;
  for (const api::RowMethod method : estimate.methods) {
    // Nothing ranks above weighted, so the search can stop here. An adjusted method is only
    // remembered, because a weighted one may still follow.
    if (method == api::RowMethod::Weighted) return method_code(method);
    if (method == api::RowMethod::Adjusted) most = method;
  }
  return method_code(most);
}

// Turns a failure into one sentence. Which members of `failure` are read depends on the problem,
// so whoever reports a problem must fill in those that its case uses: several cases dereference
// the region, the math failure or the result without a check.
std::string site_failure_text(const api::SiteFailure& failure) {
  using api::SiteProblem;
  const std::string column = column_of(failure);
  const std::string region = region_of(failure);
  switch (failure.problem) {
    case SiteProblem::MalformedRow:
      // For a malformed row the text is already the whole message and is passed on unchanged.
      return failure.text;
    case SiteProblem::RegionEmpty:
      return "the region is empty";
    case SiteProblem::UnknownRegion:
      return "unknown region " + quoted(failure.text) + " (expected " + region_code_list(" or ") +
             ")";
    case SiteProblem::NoSuchColumn:
      // A text that is not empty is the name of a header column that may have been meant; it adds
      // the question in parentheses. When it is empty, the sentence ends after "no such column".
      return "region " + region + " needs " + column + ", and the header has no such column" +
             (failure.text.empty() ? std::string()
                                   : " (is " + quoted(failure.text) +
                                         " meant? it is read as a "
                                         "column of its own)");
    case SiteProblem::CellEmpty:
      return column + " is empty; region " + region + " needs it";
    case SiteProblem::NotANumber:
      return column + " " + quoted(failure.text) + " is not a number";
    case SiteProblem::MissingCharacteristic:
      return "region " + region + " needs " + column;
    case SiteProblem::UnknownCharacteristic:
      return "no region has a characteristic " + quoted(failure.text);
    case SiteProblem::UnusedCharacteristic:
      return "region " + region + " does not use " + column;
    case SiteProblem::RepeatedCharacteristic:
      return column + " is given more than once";
    case SiteProblem::NotFinite:
      // The text stands without quotes here, as in the next case: the cell was read as a number,
      // and it is its value that is refused. Text that could not be read as a number is quoted
      // instead.
      return column + " " + failure.text + " is not a finite number";
    case SiteProblem::BeyondSinglePrecision:
      return column + " " + failure.text + " is beyond single precision";
    case SiteProblem::StationNotANumber:
      return "station " + quoted(failure.text) + " is not a station number";
    case SiteProblem::StationBeyond32Bits:
      return "station " + failure.text + " is beyond 32 bits";
    case SiteProblem::BelowGate:
      // Needs both the region, whose gate gives the minimum, and the value that fell below it.
      return column + " " + shortest_text(failure.value) + " is below " +
             shortest_text(failure.region->gate.minimum) +
             " percent, too little for the urban equations: use Piedmont Rural (region PR) "
             "instead";
    case SiteProblem::NoLogarithm:
      // The math failure must be set for this problem and for EstimateOutOfRange; math_reason puts
      // its function and kind in the parentheses.
      return column + " " + shortest_text(failure.value) + " has no logarithm (" +
             math_reason(*failure.math) + ")";
    case SiteProblem::EstimateOutOfRange:
      return "the estimate is out of range (" + math_reason(*failure.math) + ")";
    case SiteProblem::SharesMalformed:
      return "the region share " + quoted(failure.text) +
             " is not a region code, '=' and its share (PR=70+WC=30)";
    case SiteProblem::ShareNotANumber:
      return "the share of region " + region + " " + quoted(failure.text) + " is not a number";
    case SiteProblem::ShareNotPositive:
      return "the share of region " + region + " (" + failure.text + ") is not positive";
    case SiteProblem::RegionRepeated:
      return "region " + region + " is given two shares";
    case SiteProblem::SharesDoNotSum:
      // The shares are quoted only if their text is known. With the text PR=70+WC=25 and the value
      // 95 the message begins: the shares "PR=70+WC=25" sum to 95; without the text it begins: the
      // shares sum to 95.
      return "the shares " + (failure.text.empty() ? std::string() : quoted(failure.text) + " ") +
             "sum to " + shortest_text(failure.value) + ", neither 100 percent nor 1";
    case SiteProblem::GagedNotANumber:
      // The cases on gaged values read failure.column, the name of the gaged column itself, and
      // not the local `column`, which comes from a characteristic and is empty without one.
      return std::string(failure.column) + " " + quoted(failure.text) + " is not a number";
    case SiteProblem::GagedNotPositive:
      return std::string(failure.column) + " " + failure.text + " is not positive";
    case SiteProblem::UnknownReturnPeriod:
      // The word "eleven" is fixed text and has to be changed by hand if the number of return
      // periods changes.
      return std::string(failure.column) + " of a return period of " + failure.text +
             " years, none of the eleven";
    case SiteProblem::RepeatedReturnPeriod:
      return std::string(failure.column) + " is given more than once";
    case SiteProblem::GagedWithoutWeight:
      // failure.period is the index of the return period, from which the name of the variance
      // column that would also do is found, so the message names both ways to give the discharge a
      // weight.
      return std::string(failure.column) + " needs gaged_years or " +
             std::string(api::gaged_variance_column(static_cast<std::size_t>(failure.period)));
    case SiteProblem::GagedVarianceWithoutDischarge:
      return std::string(failure.column) + " is given without its gaged discharge";
    case SiteProblem::GagedYearsAndVariance:
      return "gaged_years and " + std::string(failure.column) + " are both given; give one";
    case SiteProblem::GagedYearsWithoutDischarge:
      return "gaged_years is given without a gaged discharge";
    case SiteProblem::GagedWithStation:
      return "gaged values and a station on one site are two ways to use one gage; give one";
    case SiteProblem::DecimalComma:
      return column + " " + quoted(failure.text) +
             " is not a number with a decimal point (decimal commas are read only when asked "
             "for)";
    case SiteProblem::DecimalPoint:
      return column + " " + quoted(failure.text) +
             " has a decimal point, but the numbers are read with decimal commas";
    case SiteProblem::TValuesDoNotFit:
      return "the t values of region " + region +
             " fit no one Student's t distribution, so there are no intervals at other levels "
             "(floodfreq-check names the values)";
    case SiteProblem::ResultNotValid:
      return invalid_result_text(*failure.result);
  }
  // Reached only by a value that is none of the cases above, so that the caller still gets a
  // sentence.
  return "the site cannot be estimated";
}

// The members name, other_name and known change their roles with the problem: a header column in
// one case is a field in another. Check the case before reusing a member. Several cases pass
// header names through shown_bytes, since a header can hold bytes that are not UTF-8.
std::string columns_failure_text(const api::ColumnsFailure& failure) {
  using Problem = api::ColumnsFailure::Problem;
  switch (failure.problem) {
    case Problem::SameName:
      // The positions count from 0 and are shown from 1: first 0 and second 3 read as columns 1
      // and 4.
      return "columns " + std::to_string(failure.first + 1) + " (" +
             quoted(shown_bytes(failure.name)) + ") and " + std::to_string(failure.second + 1) +
             " (" + quoted(shown_bytes(failure.other_name)) + ") have the same name" +
             (failure.once_replaced ? " once their bytes that are not UTF-8 are replaced" : "") +
             "; give each column a name of its own";
    case Problem::Misspelt:
      return "unknown column " + quoted(failure.name) + " (did you mean " + quoted(failure.known) +
             "?)";
    case Problem::Missing:
      // A missing column takes the plain sentence after the switch.
      break;
    case Problem::NoSuchHeader:
      // Here `name` is the header that was asked for, other_name the field it was to serve, and
      // `known` the nearest header; an empty `known` drops the suggestion.
      return "the header has no column " + quoted(failure.name) + " (chosen for " +
             failure.other_name + ")" +
             (failure.known.empty() ? std::string()
                                    : "; the nearest is " + quoted(shown_bytes(failure.known)));
    case Problem::UnknownField:
      return quoted(failure.name) + " is no field a column can be chosen for" +
             (failure.known.empty() ? std::string()
                                    : " (did you mean " + quoted(failure.known) + "?)");
    case Problem::FieldChosenTwice:
      return failure.name + " is given two columns";
    case Problem::HeaderChosenTwice:
      // Here `name` is the header column, while other_name and `known` are the two fields that
      // both claim it.
      return "column " + quoted(shown_bytes(failure.name)) + " is chosen for two fields, " +
             failure.other_name + " and " + failure.known;
    case Problem::CoordinateWithoutPair:
      // `name` is the coordinate that has a column and other_name the one still without.
      return "a column is chosen for " + failure.name + " but none for " + failure.other_name +
             ": choose both coordinates";
  }
  return "the header has no column " + failure.name;
}

}  // namespace floodfreq::record
