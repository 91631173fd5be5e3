// The fields of an estimate record: their names and the decimals each shows.
#pragma once

#include <array>
#include <string_view>

#include "estimate/site_estimate.h"

namespace floodfreq::batch {

/// A number of an estimate record: its name and the decimals the report's
/// field shows it with.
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

/// The field of a record, after the fields of the sites file, that gives the
/// line of the sites file where the site begins.
inline constexpr std::string_view kLineField = "line";
/// The fields of a record after its numbers.
inline constexpr std::array<std::string_view, 3> kTrailingFields = {"proximity", "warnings",
                                                                    "error"};

/// The numbers of an estimate that are not interval bounds: kNumericFields up
/// to the first bound.
inline constexpr std::size_t kLeadingNumbers = 5;

/// The probabilities of the four prediction intervals, in percent, as their
/// bounds follow one another in kNumericFields (lower and upper of each).
inline constexpr std::array<std::string_view, 4> kIntervalPercents = {"50", "67", "90", "95"};

}  // namespace floodfreq::batch
