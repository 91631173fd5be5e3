// Unit tests of the check of an estimate's numbers.
#include "api/result_check.h"

#include "api/site_answer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace floodfreq::api {
namespace {

using Rows = std::array<EstimateRow, kReturnPeriodCount>;

// Rows whose every number rises with the return period.
Rows sound_rows() {
  Rows rows{};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const float q = 100.0f * static_cast<float>(i + 1);
    rows[i].discharge = q;
    rows[i].unrounded_discharge = q;
    rows[i].sep_percent = 20.0f;
    rows[i].sep_log = 0.08f;
    rows[i].years_of_record = 30.0f;
    for (std::size_t k = 0; k < 4; ++k) {
      rows[i].lower[k] = q / static_cast<float>(k + 2);
      rows[i].upper[k] = q * static_cast<float>(k + 2);
    }
  }
  return rows;
}

TEST(ResultCheck, RoundingMayMakeBoundsAndDischargesEqualButNotFall) {
  Rows rows = sound_rows();
  rows[4].discharge = rows[3].discharge;  // 1005 and 1009 both round to 1010
  rows[4].lower[2] = rows[3].lower[2];
  rows[4].upper[0] = rows[3].upper[0];
  EXPECT_FALSE(first_invalid_result(rows));
}

TEST(ResultCheck, RowsOfAnotherMethodAreNotCompared) {
  Rows rows = sound_rows();
  rows[8].discharge = rows[8].unrounded_discharge = 5000.0f;  // weighted with a gage
  std::array<RowMethod, kReturnPeriodCount> methods{};
  methods[8] = RowMethod::Weighted;
  EXPECT_FALSE(first_invalid_result(rows, methods));
  methods[9] = RowMethod::Weighted;  // two weighted rows must rise
  ASSERT_TRUE(first_invalid_result(rows, methods));
  EXPECT_EQ(first_invalid_result(rows, methods)->period, 9);
  rows[8].discharge = std::numeric_limits<float>::infinity();  // and be numbers
  methods[9] = RowMethod::Regression;
  EXPECT_EQ(first_invalid_result(rows, methods)->fault, ResultFault::NotFinite);
}

TEST(ResultCheck, SoundRowsPassAndStandardErrorsMayFall) {
  Rows rows = sound_rows();
  EXPECT_FALSE(first_invalid_result(rows));
  rows[1].sep_percent = 8.4f;  // as the 1.5-year row below the 1.25-year one
  rows[1].years_of_record = 20.0f;
  rows[1].sep_log = 0.03f;
  EXPECT_FALSE(first_invalid_result(rows));
}

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

TEST(ResultCheck, TheFirstFaultyNumberIsNamed) {
  const struct {
    const char* what;
    void (*damage)(Rows&);
    ResultQuantity quantity;
    ResultFault fault;
    int period;
    int interval;
  } cases[] = {
      {"an infinite discharge", [](Rows& r) { r[8].discharge = inf; }, ResultQuantity::Discharge,
       ResultFault::NotFinite, 8, -1},
      {"a NaN standard error", [](Rows& r) { r[3].sep_log = nan; },
       ResultQuantity::StandardErrorLog, ResultFault::NotFinite, 3, -1},
      {"a zero discharge", [](Rows& r) { r[0].discharge = 0.0f; }, ResultQuantity::Discharge,
       ResultFault::NotPositive, 0, -1},
      {"negative equivalent years", [](Rows& r) { r[5].years_of_record = -3.0f; },
       ResultQuantity::EquivalentYears, ResultFault::NotPositive, 5, -1},
      {"a percent standard error of 0", [](Rows& r) { r[2].sep_percent = 0.0f; },
       ResultQuantity::StandardErrorPercent, ResultFault::NotPositive, 2, -1},
      {"a 100-year discharge above the 200-year one",
       [](Rows& r) { r[8].discharge = r[8].unrounded_discharge = 5000.0f; },
       ResultQuantity::Discharge, ResultFault::NotRising, 9, -1},
      {"equal discharges before rounding",
       [](Rows& r) { r[4].unrounded_discharge = r[3].unrounded_discharge; },
       ResultQuantity::Discharge, ResultFault::NotRising, 4, -1},
      {"a falling lower bound", [](Rows& r) { r[10].lower[3] = 1.0f; }, ResultQuantity::LowerBound,
       ResultFault::NotRising, 10, 3},
      {"a falling upper bound", [](Rows& r) { r[6].upper[1] = 1.0f; }, ResultQuantity::UpperBound,
       ResultFault::NotRising, 6, 1},
      {"an infinite bound before a later fault",
       [](Rows& r) {
         r[2].upper[0] = inf;
         r[9].discharge = -1.0f;
       },
       ResultQuantity::UpperBound, ResultFault::NotFinite, 2, 0},
  };
  for (const auto& c : cases) {
    Rows rows = sound_rows();
    c.damage(rows);
    const auto invalid = first_invalid_result(rows);
    ASSERT_TRUE(invalid) << c.what;
    EXPECT_EQ(invalid->quantity, c.quantity) << c.what;
    EXPECT_EQ(invalid->fault, c.fault) << c.what;
    EXPECT_EQ(invalid->period, c.period) << c.what;
    EXPECT_EQ(invalid->interval, c.interval) << c.what;
  }
  Rows rows = sound_rows();
  rows[8].discharge = rows[8].unrounded_discharge = 5000.0f;
  const auto falling = first_invalid_result(rows);
  ASSERT_TRUE(falling);
  EXPECT_EQ(falling->value, rows[9].discharge);
  EXPECT_EQ(falling->previous, 5000.0f);
}

}  // namespace
}  // namespace floodfreq::api
