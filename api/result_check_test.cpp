// Unit tests of the check of an estimate's numbers.
#include "api/result_check.h"

#include "api/site_answer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace floodfreq::api {
namespace {

using Rows = std::array<EstimateRow, kReturnPeriodCount>;

// A sound row of discharge `q`, its intervals around it, each within the next.
EstimateRow row_of(float q) {
  // The four intervals spread out by the factors 2 to 5: for a discharge of 100 the lower bounds
  // are 50, 33.3, 25 and 20 and the upper ones 200, 300, 400 and 500, so the intervals hold the
  // discharge and nest without a tie.
  EstimateRow row{};
  row.discharge = q;
  // The discharge compared from row to row is the unrounded one; left at its initial value it
  // would tie in all rows, and the second row would be reported as not rising.
  row.unrounded_discharge = q;
  row.sep_percent = 20.0f;
  row.sep_log = 0.08f;
  row.years_of_record = 30.0f;
  for (std::size_t k = 0; k < 4; ++k) {
    row.lower[k] = q / static_cast<float>(k + 2);
    row.upper[k] = q * static_cast<float>(k + 2);
  }
  return row;
}

// Rows whose every number rises with the return period.
Rows sound_rows() {
  // The discharges run 100, 200 and so on to 1100, so row `i` holds 100 * (i + 1); the numbers
  // expected in the tests below follow from this.
  Rows rows{};
  for (std::size_t i = 0; i < rows.size(); ++i)
    rows[i] = row_of(100.0f * static_cast<float>(i + 1));
  return rows;
}

TEST(ResultCheck, RoundingMayMakeBoundsAndDischargesEqualButNotFall) {
  Rows rows = sound_rows();
  // Row 4 now reports 400, like row 3, but its unrounded discharge stays 500 against 400, and that
  // is the pair that must rise strictly.
  rows[4].discharge = rows[3].discharge;  // 1005 and 1009 both round to 1010
  // Lowered from 125 to 100, the bound ties with row 3's and also with its own row's next bound,
  // 500 / 5 = 100; both ties are allowed.
  rows[4].lower[2] = rows[3].lower[2];
  rows[4].upper[0] = rows[3].upper[0];
  EXPECT_FALSE(first_invalid_result(rows));
}

TEST(ResultCheck, RoundingMayMakeABoundEqualTheDischargeOrTheNarrowerBound) {
  Rows rows = sound_rows();
  EstimateRow& first = rows[0];
  // Both bounds become 100, the discharge itself, which passes because the comparison with the
  // discharge includes equality. The second row's lower bound, 200 / 2 = 100, then ties with this
  // one and passes too.
  first.lower[0] = first.discharge;
  first.upper[0] = first.discharge;
  first.lower[2] = first.lower[1];
  first.upper[3] = first.upper[2];
  EXPECT_FALSE(first_invalid_result(rows));
}

// An estimate of the sound rows with bounds at one further level, 80 percent,
// between the 67 and the 90 percent ones.
Estimate estimate_with_level() {
  Estimate estimate;
  estimate.rows = sound_rows();
  LevelBounds level;
  level.percent = 80.0;
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    // The 67 percent bounds can stand in for the level's own: the check of a further level
    // compares them with the row's discharge and the row before, not with the four fixed
    // intervals.
    level.lower[i] = estimate.rows[i].lower[1];
    level.upper[i] = estimate.rows[i].upper[1];
  }
  estimate.levels.push_back(level);
  return estimate;
}

TEST(ResultCheck, BoundsAtFurtherLevelsHoldTheDischargeAndRiseInRowsOfOneMethod) {
  Estimate estimate = estimate_with_level();
  EXPECT_FALSE(first_invalid_result(estimate));

  // 750 against a discharge of 500. The rows themselves stay sound, so the search goes on to the
  // levels, where the bound is finite and positive and fails first on its side of the discharge.
  estimate.levels[0].lower[4] = estimate.rows[4].discharge * 1.5f;
  auto invalid = first_invalid_result(estimate);
  ASSERT_TRUE(invalid);
  EXPECT_EQ(invalid->fault, ResultFault::NotAroundDischarge);
  EXPECT_EQ(invalid->quantity, ResultQuantity::LowerBound);
  EXPECT_EQ(invalid->period, 4);
  // A bound at a further level belongs to none of the four intervals, so `level` tells which one
  // it is.
  EXPECT_EQ(invalid->interval, -1);
  EXPECT_EQ(invalid->level, 80.0);

  // A row weighted with a gage below the regression's row before it: its
  // bounds, at every level, are not compared with that row's.
  estimate = estimate_with_level();
  // 60 after row 7's 800 would be a fall among rows of one method. Marking row 8 as weighted below
  // takes it out of the comparison on both sides, with row 7 and with row 9.
  estimate.rows[8] = row_of(60.0f);
  estimate.levels[0].lower[8] = 25.0f;  // between the 67 and the 90 percent bounds
  estimate.levels[0].upper[8] = 200.0f;
  estimate.methods[8] = RowMethod::Weighted;
  EXPECT_FALSE(first_invalid_result(estimate));
  estimate.methods[9] = RowMethod::Weighted;  // the next row must rise from it
  // 66 rises from 60 and so do its fixed bounds, which leaves the level's lower bound, 24 after
  // 25, as the one fault. Row 10 is still a regression row and is not compared with this one.
  estimate.rows[9] = row_of(66.0f);
  estimate.levels[0].lower[9] = 24.0f;  // below the one before
  estimate.levels[0].upper[9] = 220.0f;
  invalid = first_invalid_result(estimate);
  ASSERT_TRUE(invalid);
  EXPECT_EQ(invalid->fault, ResultFault::NotRising);
  EXPECT_EQ(invalid->period, 9);
  EXPECT_EQ(invalid->previous, 25.0f);
}

TEST(ResultCheck, RowsOfAnotherMethodAreNotCompared) {
  Rows rows = sound_rows();
  // 5000 stands between 800 and 1000: were the methods alike, row 9 would be reported as falling
  // from it.
  rows[8] = row_of(5000.0f);  // weighted with a gage
  std::array<RowMethod, kReturnPeriodCount> methods{};
  methods[8] = RowMethod::Weighted;
  EXPECT_FALSE(first_invalid_result(rows, methods));
  methods[9] = RowMethod::Weighted;  // two weighted rows must rise
  // Rows 8 and 9 now share a method, so 1000 is compared with 5000. The fault is placed at the
  // later row, the one that fails to rise.
  ASSERT_TRUE(first_invalid_result(rows, methods));
  EXPECT_EQ(first_invalid_result(rows, methods)->period, 9);
  rows[8].discharge = std::numeric_limits<float>::infinity();  // and be numbers
  // With row 9 a regression row again, the infinite discharge is the one fault left; the method of
  // a row exempts it from the comparison with its neighbour, not from being finite and positive.
  methods[9] = RowMethod::Regression;
  EXPECT_EQ(first_invalid_result(rows, methods)->fault, ResultFault::NotFinite);
}

TEST(ResultCheck, SoundRowsPassAndStandardErrorsMayFall) {
  Rows rows = sound_rows();
  EXPECT_FALSE(first_invalid_result(rows));
  // The three values fall below the first row's 20, 30 and 0.08. They have no rule of rising, so
  // being finite and positive is enough.
  rows[1].sep_percent = 8.4f;  // as the 1.5-year row below the 1.25-year one
  rows[1].years_of_record = 20.0f;
  rows[1].sep_log = 0.03f;
  EXPECT_FALSE(first_invalid_result(rows));
}

// Both constants stand at namespace scope so that lambdas without a capture can use them; a lambda
// that captures does not convert to the plain function pointers of the tables below.
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

TEST(ResultCheck, TheFirstFaultyNumberIsNamed) {
  // Some cases break two rules at once and so fix the order of the checks. With row 5's last upper
  // bound at 2399, it lies below both the 2400 of the interval before and row 4's 2500, and not
  // nested is reported before not rising. A discharge of 5000 in row 8 is reported at row 9, since
  // row 8 itself still rises from 800.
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
      {"a 100-year discharge above the 200-year one", [](Rows& r) { r[8] = row_of(5000.0f); },
       ResultQuantity::Discharge, ResultFault::NotRising, 9, -1},
      {"equal discharges before rounding",
       [](Rows& r) { r[4].unrounded_discharge = r[3].unrounded_discharge; },
       ResultQuantity::Discharge, ResultFault::NotRising, 4, -1},
      {"a falling lower bound", [](Rows& r) { r[10].lower[3] = 1.0f; }, ResultQuantity::LowerBound,
       ResultFault::NotRising, 10, 3},
      {"a falling upper bound", [](Rows& r) { r[6].upper[1] = 1500.0f; },
       ResultQuantity::UpperBound, ResultFault::NotRising, 6, 1},
      {"a lower bound above its discharge", [](Rows& r) { r[0].lower[0] = r[0].discharge + 1.0f; },
       ResultQuantity::LowerBound, ResultFault::NotAroundDischarge, 0, 0},
      {"an upper bound below its discharge", [](Rows& r) { r[7].upper[2] = r[7].discharge - 1.0f; },
       ResultQuantity::UpperBound, ResultFault::NotAroundDischarge, 7, 2},
      {"a 67 percent interval within the 50 percent one",
       [](Rows& r) { r[3].lower[1] = r[3].lower[0] + 1.0f; }, ResultQuantity::LowerBound,
       ResultFault::NotNested, 3, 1},
      {"a 95 percent upper bound below the 90 percent one",
       [](Rows& r) { r[5].upper[3] = r[5].upper[2] - 1.0f; }, ResultQuantity::UpperBound,
       ResultFault::NotNested, 5, 3},
      {"an infinite bound before a later fault",
       [](Rows& r) {
         // The rows are searched in order, so row 2 is reported although the discharge of row 9 is
         // at fault as well.
         r[2].upper[0] = inf;
         r[9].discharge = -1.0f;
       },
       ResultQuantity::UpperBound, ResultFault::NotFinite, 2, 0},
  };
  for (const auto& c : cases) {
    // Fresh rows for each case, so that the damage of one does not reach the next.
    Rows rows = sound_rows();
    c.damage(rows);
    const auto invalid = first_invalid_result(rows);
    ASSERT_TRUE(invalid) << c.what;
    EXPECT_EQ(invalid->quantity, c.quantity) << c.what;
    EXPECT_EQ(invalid->fault, c.fault) << c.what;
    EXPECT_EQ(invalid->period, c.period) << c.what;
    EXPECT_EQ(invalid->interval, c.interval) << c.what;
  }
  Rows inverted = sound_rows();
  // 250 is also below row 1's upper bound of 400, but the discharge is compared first, so
  // `previous` is 300 and not 400.
  inverted[2].upper[0] = 250.0f;  // below the discharge, 300
  const auto misplaced = first_invalid_result(inverted);
  ASSERT_TRUE(misplaced);
  EXPECT_EQ(misplaced->value, 250.0f);
  EXPECT_EQ(misplaced->previous, 300.0f);
  Rows rows = sound_rows();
  rows[8] = row_of(5000.0f);
  const auto falling = first_invalid_result(rows);
  ASSERT_TRUE(falling);
  // The value reported for a discharge that does not rise is the unrounded one; the rounded 1000
  // can be expected here because `row_of` makes the two equal.
  EXPECT_EQ(falling->value, rows[9].discharge);
  EXPECT_EQ(falling->previous, 5000.0f);
}

// Each number of each row, damaged alone in each way, is found at its row; the
// largest finite value, where the rows still rise, is sound.
TEST(ResultCheck, EveryDamagedNumberIsFoundWhereItIs) {
  using Number = float& (*)(EstimateRow&);
  // The twelve numbers that are checked for being finite and positive, as references so that the
  // test can overwrite them. The unrounded discharge is not one of them: it is compared between
  // rows, and is damaged on its own below.
  const Number numbers[] = {
      [](EstimateRow& r) -> float& { return r.discharge; },
      [](EstimateRow& r) -> float& { return r.sep_percent; },
      [](EstimateRow& r) -> float& { return r.sep_log; },
      [](EstimateRow& r) -> float& { return r.years_of_record; },
      [](EstimateRow& r) -> float& { return r.lower[0]; },
      [](EstimateRow& r) -> float& { return r.upper[0]; },
      [](EstimateRow& r) -> float& { return r.lower[1]; },
      [](EstimateRow& r) -> float& { return r.upper[1]; },
      [](EstimateRow& r) -> float& { return r.lower[2]; },
      [](EstimateRow& r) -> float& { return r.upper[2]; },
      [](EstimateRow& r) -> float& { return r.lower[3]; },
      [](EstimateRow& r) -> float& { return r.upper[3]; },
  };
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    for (const Number number : numbers) {
      // A NaN makes every ordered comparison false, and -0.0f is not above 0, so both are caught
      // by conditions that ask for the good case and negate it.
      for (const float bad : {nan, inf, -inf, 0.0f, -0.0f, -1.0f}) {
        Rows rows = sound_rows();
        number(rows[i]) = bad;
        const auto invalid = first_invalid_result(rows);
        ASSERT_TRUE(invalid) << "row " << i << " value " << bad;
        // The rows before `i` are untouched and the search stops at the first fault, so the later
        // rows, which may now fail to rise from the damaged one, are not reached.
        EXPECT_EQ(invalid->period, static_cast<int>(i)) << "row " << i << " value " << bad;
      }
    }
    if (i == 0) continue;
    Rows rows = sound_rows();
    // The smallest fall a float can show: one step below the row before, such as just under 100 in
    // row 1. The first row has none before it and is skipped.
    rows[i].unrounded_discharge = std::nextafter(rows[i - 1].unrounded_discharge, 0.0f);
    ASSERT_TRUE(first_invalid_result(rows)) << "row " << i;
    EXPECT_EQ(first_invalid_result(rows)->period, static_cast<int>(i));
  }
  Rows rows = sound_rows();
  // The last row is used because no row after it would have to rise above the largest float.
  // Within it the bounds and the discharge all tie, which is allowed.
  for (const Number number : numbers)
    number(rows.back()) = std::numeric_limits<float>::max();
  rows.back().unrounded_discharge = std::numeric_limits<float>::max();
  EXPECT_FALSE(first_invalid_result(rows));
}

}  // namespace
}  // namespace floodfreq::api
