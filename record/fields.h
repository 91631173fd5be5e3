// The record vocabulary: the names, types and decimals of the fields of a
// site's result, as every output names them (CSV columns, JSON keys, GeoJSON
// properties, DataFrame columns, the web page's data-field cells).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "estimate/site_estimate.h"

namespace floodfreq::record {

/// A number of an estimate record: its name and the decimals the report's
/// field shows it with (0: a whole number).
struct NumericField {
  std::string_view name;
  int decimals;
  float (*value)(const EstimateRow& row);
};

/// The numbers of an estimate record, in record order: the return period
/// (years), the discharge (cfs), the standard error of prediction in percent
/// and in log10 units, the equivalent years of record, and the lower and upper
/// bounds (cfs) of the 50, 67, 90 and 95 percent prediction intervals.
inline constexpr std::array<NumericField, 13> kNumericFields = {{
    {"return_period", 2, [](const EstimateRow& r) { return r.return_period; }},
    {"discharge", 0, [](const EstimateRow& r) { return r.discharge; }},
    {"sep_percent", 1, [](const EstimateRow& r) { return r.sep_percent; }},
    {"sep_log", 4, [](const EstimateRow& r) { return r.sep_log; }},
    {"equivalent_years", 2, [](const EstimateRow& r) { return r.years_of_record; }},
    {"lower_50", 0, [](const EstimateRow& r) { return r.lower[0]; }},
    {"upper_50", 0, [](const EstimateRow& r) { return r.upper[0]; }},
    {"lower_67", 0, [](const EstimateRow& r) { return r.lower[1]; }},
    {"upper_67", 0, [](const EstimateRow& r) { return r.upper[1]; }},
    {"lower_90", 0, [](const EstimateRow& r) { return r.lower[2]; }},
    {"upper_90", 0, [](const EstimateRow& r) { return r.upper[2]; }},
    {"lower_95", 0, [](const EstimateRow& r) { return r.lower[3]; }},
    {"upper_95", 0, [](const EstimateRow& r) { return r.upper[3]; }},
}};

/// Calls f(std::integral_constant<std::size_t, k>{}) for each field k of
/// kNumericFields in order, so that `constexpr NumericField field =
/// kNumericFields[k]` inside f gives the field's decimals and accessor as
/// constants, for writers whose loops over many numbers then take them inline.
template <typename F>
constexpr void for_each_numeric_field(F&& f) {
  [&]<std::size_t... K>(std::index_sequence<K...>) {
    (f(std::integral_constant<std::size_t, K>{}), ...);
  }
  (std::make_index_sequence<kNumericFields.size()>{});
}

/// The numbers of an estimate that are not interval bounds: kNumericFields up
/// to the first bound.
inline constexpr std::size_t kLeadingNumbers = 5;

/// The probabilities of the four prediction intervals, in percent, as their
/// bounds follow one another in kNumericFields (lower and upper of each).
inline constexpr std::array<std::string_view, 4> kIntervalPercents = {"50", "67", "90", "95"};

/// Where the discharge and the bounds of interval `k` (0 to 3, as
/// kIntervalPercents) stand in kNumericFields.
inline constexpr std::size_t kDischargeField = 1;
constexpr std::size_t lower_field(std::size_t k) {
  return kLeadingNumbers + 2 * k;
}
constexpr std::size_t upper_field(std::size_t k) {
  return kLeadingNumbers + 2 * k + 1;
}
/// Where the standard error in percent and the equivalent years stand in
/// kNumericFields.
inline constexpr std::size_t kSepPercentField = 2;
inline constexpr std::size_t kEquivalentYearsField = 4;
static_assert(kNumericFields[kDischargeField].name == "discharge");
static_assert(kNumericFields[kSepPercentField].name == "sep_percent");
static_assert(kNumericFields[kEquivalentYearsField].name == "equivalent_years");
static_assert(kNumericFields[lower_field(2)].name == "lower_90");
static_assert(kNumericFields[upper_field(3)].name == "upper_95");

/// The fields of a site's result beside its numbers, each a text (or null).
namespace field {
/// The site's identifier as typed.
inline constexpr std::string_view kSite = "site";
/// The line of the sites file where the site begins (an integer).
inline constexpr std::string_view kLine = "line";
/// The region's code ("A", "PR"), or the region as typed when it names none.
inline constexpr std::string_view kRegion = "region";
/// Every input cell of the site as typed, by column name.
inline constexpr std::string_view kInputs = "inputs";
/// The station as typed, or null.
inline constexpr std::string_view kStation = "station";
/// The proximity outcome (see proximity_code); null for a site not estimated.
inline constexpr std::string_view kProximity = "proximity";
/// The warning codes (see record_warning_codes).
inline constexpr std::string_view kWarnings = "warnings";
/// Why the site was not estimated; empty or null when it was.
inline constexpr std::string_view kError = "error";
/// Whether the data files are the bundled synthetic sample data (true or
/// false): such estimates are not for design.
inline constexpr std::string_view kSampleData = "sample_data";
/// The rows of an estimated site, each of kNumericFields.
inline constexpr std::string_view kEstimates = "estimates";
/// The bounds of each interval of a row, by percent.
inline constexpr std::string_view kIntervals = "intervals";
/// false at the end of a JSON output whose run a failure stopped.
inline constexpr std::string_view kComplete = "complete";
/// The failure that stopped the run, beside kComplete.
inline constexpr std::string_view kFailure = "failure";
/// Which estimate of the site a long record gives: kCombinedPart for the
/// site's own (every site has it), or a region's code for that region's own
/// estimate of a basin across regions.
inline constexpr std::string_view kPart = "part";
/// The method that gave a row (see method_code).
inline constexpr std::string_view kMethod = "method";
/// Of a row weighted with a gaged estimate: the regression's discharge and
/// the gaged one, beside the weighted (written only for a table with gaged
/// discharges; empty or null for a row not weighted).
inline constexpr std::string_view kRegressionDischarge = "regression_discharge";
inline constexpr std::string_view kGagedDischarge = "gaged_discharge";
/// Each region's own estimate of a basin across regions: its code, its share
/// of the drainage area (percent), its proximity, warnings and estimates.
inline constexpr std::string_view kRegions = "regions";
inline constexpr std::string_view kCode = "code";
inline constexpr std::string_view kShare = "share";
}  // namespace field

/// The part of the site's own estimate (see field::kPart).
inline constexpr std::string_view kCombinedPart = "combined";

/// The fields of a long record (one per site and return period) after the
/// site's own cells: its line, the numbers, the bounds at each further level
/// (see level_bound_name), these, then its part, its method, and the
/// regression's and the gaged discharge when the table has gaged discharges.
inline constexpr std::array<std::string_view, 4> kTrailingFields = {
    field::kProximity, field::kWarnings, field::kError, field::kSampleData};

/// The fields of a flat record (one per site: GeoJSON properties, the wide
/// layout) after the site's own cells and before the return periods' numbers.
inline constexpr std::array<std::string_view, 5> kFlatResultFields = {
    field::kRegion, field::kProximity, field::kWarnings, field::kError, field::kSampleData};

/// The fields of a flat record after the return periods' numbers: the method
/// of the estimate as a whole (see estimate_method_code).
inline constexpr std::array<std::string_view, 1> kFlatTrailingFields = {field::kMethod};

/// The name that a flat field gives the return period `years`: its shortest
/// text with the decimal point as an underscore ("1_25", "2", "500"), names a
/// shapefile or GeoPackage keeps.
std::string return_period_label(float years);

/// The flat field of the discharge of return period `years`: "q100".
std::string discharge_field(float years);

/// The flat field of a bound of return period `years` at `percent`:
/// "q100_lo90", "q100_hi90".
std::string bound_field(float years, std::string_view percent, bool upper);

/// The flat field of the standard error of prediction (percent) of return
/// period `years`: "sep100".
std::string sep_field(float years);

/// The flat field of the equivalent years of record of return period
/// `years`: "eyr100".
std::string eyr_field(float years);

/// A number of a wide record (one per site): its name, and which number of
/// which row it is.
struct WideField {
  std::string name;
  /// The return period's index into kReturnPeriods.
  std::size_t period;
  /// The number's index into kNumericFields.
  std::size_t numeric;
};

/// The numbers of a wide record, in record order: for each return period T in
/// turn, q<T> (the discharge), q<T>_lo<L> and q<T>_hi<L> (the bounds of the
/// interval at each level L of kIntervalPercents), sep<T> (the standard error
/// of prediction in percent) and eyr<T> (the equivalent years of record).
std::span<const WideField> wide_fields();

/// The label of an interval at a further level, asked beyond the four fixed
/// ones: its shortest text with the decimal point as an underscore ("84",
/// "99_5"), and "_fit" after it for a level equal to a fixed one ("50_fit"),
/// whose own label the fixed bounds keep. JSON's intervals take it as their
/// key, the long records' fields and the flat ones as their percent.
std::string level_label(double percent);

/// The long record's field of a bound at a further level: "lower_84",
/// "upper_99_5".
std::string level_bound_name(double percent, bool upper);

}  // namespace floodfreq::record
