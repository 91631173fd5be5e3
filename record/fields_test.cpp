// Unit tests of the names of the flat and wide fields of each return period.
#include "record/fields.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "estimate/return_periods.h"

namespace floodfreq::record {
namespace {

// Checks the generated wide table against literal names at its start and end, then rebuilds each
// entry's name from its two indices, so a name paired with the wrong number fails. The second test
// pins single names as literals, without the table.
TEST(WideFields, EachReturnPeriodsNumbersInOrder) {
  const auto fields = wide_fields();
  // Three single numbers and two bounds for each of four intervals make 11 fields per period.
  ASSERT_EQ(fields.size(), kReturnPeriods.size() * (3 + 2 * kIntervalPercents.size()));
  // The twelfth name, q1_5, shows that the next period starts right after the eleven of 1.25.
  const std::string first[] = {"q1_25",      "q1_25_lo50", "q1_25_hi50", "q1_25_lo67",
                               "q1_25_hi67", "q1_25_lo90", "q1_25_hi90", "q1_25_lo95",
                               "q1_25_hi95", "sep1_25",    "eyr1_25",    "q1_5"};
  for (std::size_t k = 0; k < std::size(first); ++k)
    EXPECT_EQ(fields[k].name, first[k]);
  EXPECT_EQ(fields.back().name, "eyr500");
  std::set<std::string> names;
  for (const WideField& field : fields) {
    // insert reports false for a name already in the set, so a duplicate fails here.
    EXPECT_TRUE(names.insert(field.name).second) << field.name;
    const std::string label = return_period_label(kReturnPeriods[field.period].years);
    const std::string_view numeric = kNumericFields[field.numeric].name;
    // The name says which number of which return period the field holds.
    if (numeric == "discharge") {
      EXPECT_EQ(field.name, "q" + label);
    } else if (numeric == "sep_percent") {
      EXPECT_EQ(field.name, "sep" + label);
    } else if (numeric == "equivalent_years") {
      EXPECT_EQ(field.name, "eyr" + label);
    } else {
      const std::string side = numeric.substr(0, 5) == "lower" ? "_lo" : "_hi";
      // Both "lower_" and "upper_" are six characters long, so substr(6) leaves the percent:
      // "lower_90" gives "90".
      EXPECT_EQ(field.name, "q" + label + side + std::string(numeric.substr(6))) << numeric;
    }
  }
}

TEST(WideFields, KeepTheGeoJsonNames) {
  EXPECT_EQ(discharge_field(100.0f), "q100");
  EXPECT_EQ(bound_field(1.75f, "90", true), "q1_75_hi90");
  EXPECT_EQ(sep_field(2.0f), "sep2");
  EXPECT_EQ(eyr_field(500.0f), "eyr500");
}

}  // namespace
}  // namespace floodfreq::record
