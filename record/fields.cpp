// The names of the flat fields of each return period and of the further levels.
#include "record/fields.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "estimate/return_periods.h"

namespace floodfreq::record {

// Turns return periods and interval levels into the field names used by the flat, wide and long
// records. Each name starts from the shortest decimal text of a number with its point replaced, so
// 1.25 becomes 1_25, and the flat names put a prefix before that label. wide_fields pairs these
// names with indices into the period and number tables, so one entry tells a writer both what to
// print and where to find it.
std::string return_period_label(float years) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, years);
  std::string label(text, result.ptr);
  std::replace(label.begin(), label.end(), '.', '_');
  return label;
}

std::string discharge_field(float years) {
  return std::string(1, 'q').append(return_period_label(years));
}

std::string bound_field(float years, std::string_view percent, bool upper) {
  return discharge_field(years).append(upper ? "_hi" : "_lo").append(percent);
}

std::string sep_field(float years) {
  return std::string("sep").append(return_period_label(years));
}

std::string eyr_field(float years) {
  return std::string("eyr").append(return_period_label(years));
}

std::span<const WideField> wide_fields() {
  // Built on the first call and kept until the program ends, so the returned span stays valid.
  static const std::vector<WideField> fields = [] {
    std::vector<WideField> fields;
    for (std::size_t i = 0; i < kReturnPeriods.size(); ++i) {
      const float years = kReturnPeriods[i].years;
      fields.push_back({discharge_field(years), i, kDischargeField});
      for (std::size_t k = 0; k < kIntervalPercents.size(); ++k) {
        fields.push_back({bound_field(years, kIntervalPercents[k], false), i, lower_field(k)});
        fields.push_back({bound_field(years, kIntervalPercents[k], true), i, upper_field(k)});
      }
      fields.push_back({sep_field(years), i, kSepPercentField});
      fields.push_back({eyr_field(years), i, kEquivalentYearsField});
    }
    return fields;
  }();
  return fields;
}

std::string level_label(double percent) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, percent);
  std::string label(text, result.ptr);
  // Compared before the point is replaced, since the fixed percents are plain number texts: 50.0
  // gives "50" and matches, 99.5 gives "99.5" and does not.
  const bool fixed = std::find(kIntervalPercents.begin(), kIntervalPercents.end(), label) !=
                     kIntervalPercents.end();
  std::replace(label.begin(), label.end(), '.', '_');
  if (fixed) label += "_fit";
  return label;
}

std::string level_bound_name(double percent, bool upper) {
  return std::string(upper ? "upper_" : "lower_").append(level_label(percent));
}

}  // namespace floodfreq::record
