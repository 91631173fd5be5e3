// The methods beyond one region's regression, from worked cases on the sample
// data: basins across regions, the weighting with a gaged estimate and
// intervals at further levels.
#include "api/estimate_methods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "api/data_folder.h"
#include "estimate/statistics.h"
#include "textio/test_support.h"

namespace floodfreq::api {
namespace {

using floodfreq::testing::ScratchDir;

// The build must define FLOODFREQ_SOURCE_DIR as a string. The tests read the sample files under it
// when they run, so the source tree has to be there at that time.
const std::string kSource = FLOODFREQ_SOURCE_DIR;

// Binary mode keeps the line ends as they stand in the file. A file that cannot be opened gives an
// empty string rather than an error.
std::string file_content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Returns a fresh copy for each test. If the load did not give a folder, std::get throws and the
// test fails there.
DataFolder sample_folder() {
  auto load = DataFolder::load(kSource + "/examples");
  return std::get<DataFolder>(load);
}

// The reference points into `answer`, so the answer must outlive it. Callers either name the
// answer first or copy a row out within the same expression; binding the result for a temporary
// answer would leave it dangling.
const Estimate& estimate_of(const SiteAnswer& answer) {
  if (const SiteFailure* failed = std::get_if<SiteFailure>(&answer)) {
    // Reported before the std::get below throws, since that exception would say nothing about
    // which problem the site had.
    ADD_FAILURE() << "site failure " << static_cast<int>(failed->problem) << " " << failed->text;
  }
  return std::get<Estimate>(answer);
}

// Returns a copy, unlike estimate_of, so it may be called on a temporary answer. When there is no
// failure the test is marked as failed but goes on with a default one.
SiteFailure failure_of(const SiteAnswer& answer) {
  if (!std::holds_alternative<SiteFailure>(answer)) {
    ADD_FAILURE() << "no site failure";
    return {};
  }
  return std::get<SiteFailure>(answer);
}

// A basin whose characteristics serve both the rural Piedmont (forest) and the
// Western Coastal Plain (impervious area, D-soils).
const NamedValue kBasin[] = {{"forest", 45}, {"impervious_area", 4}, {"d_soils", 15}};

// `region` may be one region's code or a cell of shares such as "PR=70+WC=30". The default values
// suit the PR and WC basin only; a call for one region must pass just what that region uses, as a
// surplus number is refused.
SiteAnswer basin_in(const DataFolder& folder, std::string_view region,
                    std::span<const NamedValue> values = kBasin) {
  return folder.estimate(
      SiteRequest{.region = region, .drainage_area = 14.5, .characteristics = values});
}

// The unrounded bounds of interval k of a one-region row, as its region forms them.
float upper_of(const EstimateRow& row, float t, int i) {
  // The factor multiplies for the upper bound and divides for the lower, so the interval is
  // symmetric about the discharge in log units, not in cfs.
  return interval_factor(row.prediction_variance, t, i) * row.unrounded_discharge;
}
// Kept as a division rather than a product with the reciprocal, because the tests compare floats
// exactly and the two forms can differ in the last bit.
float lower_of(const EstimateRow& row, float t, int i) {
  return row.unrounded_discharge / interval_factor(row.prediction_variance, t, i);
}

// Estimates each region alone, then the basin, and rebuilds every basin row from the two
// one-region answers. All the comparisons but the last are exact, so the arithmetic here has to
// follow the order and the float type that combine_parts promises.
TEST(BasinAcrossRegions, IsTheShareWeightedSumOfItsRegionsEstimates) {
  const DataFolder folder = sample_folder();
  // Each region gets its own list, because a number that no region of the request uses makes the
  // site fail with UnusedCharacteristic.
  const NamedValue pr_values[] = {{"forest", 45}};
  const NamedValue wc_values[] = {{"impervious_area", 4}, {"d_soils", 15}};
  const SiteAnswer pr_answer = basin_in(folder, "PR", pr_values);
  const SiteAnswer wc_answer = basin_in(folder, "WC", wc_values);
  // The spaces and the lower-case code are deliberate: the cell must read the same as
  // "PR=70+WC=30".
  const SiteAnswer basin_answer = basin_in(folder, " pr = 70 + WC=30 ");
  const Estimate& pr = estimate_of(pr_answer);
  const Estimate& wc = estimate_of(wc_answer);
  const Estimate& basin = estimate_of(basin_answer);

  // A basin across regions has no single region, so the pointer is null and the regions are found
  // in `parts`, in the order of the cell.
  EXPECT_EQ(basin.region, nullptr);
  ASSERT_EQ(basin.parts.size(), 2u);
  EXPECT_EQ(basin.parts[0].estimate.region, pr.region);
  EXPECT_EQ(basin.parts[0].percent, 70.0f);
  // The weight is the share as a fraction of the whole, 70 of 100 giving 0.7, while `percent`
  // keeps the share in percent.
  EXPECT_EQ(basin.parts[0].weight, 0.7f);
  EXPECT_EQ(basin.parts[1].estimate.region, wc.region);
  EXPECT_EQ(basin.parts[1].weight, 0.3f);
  // Each region's own estimate is its one-region estimate.
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    EXPECT_EQ(basin.parts[0].estimate.rows[i].discharge, pr.rows[i].discharge) << i;
    EXPECT_EQ(basin.parts[0].estimate.rows[i].upper, pr.rows[i].upper) << i;
    EXPECT_EQ(basin.parts[1].estimate.rows[i].lower, wc.rows[i].lower) << i;
  }

  // The regions' t values as the sample file writes them.
  const std::array<float, 4> t_pr = {0.680376f, 0.985545f, 1.681952f, 2.018082f};
  const std::array<float, 4> t_wc = {0.681001f, 0.986764f, 1.685954f, 2.024394f};
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    const int period = static_cast<int>(i);
    const EstimateRow& a = pr.rows[i];
    const EstimateRow& b = wc.rows[i];
    const EstimateRow& row = basin.rows[i];
    // By hand: 0.7 of the rural Piedmont's unrounded value plus 0.3 of the
    // Coastal Plain's, then rounded as one region's discharge is.
    const float discharge = 0.7f * a.unrounded_discharge + 0.3f * b.unrounded_discharge;
    // Exact equality holds because this expression takes the same steps as the combination: one
    // float product per region, then the sum in the regions' order. Doubles or another order could
    // change the last bit.
    EXPECT_EQ(row.unrounded_discharge, discharge) << i;
    EXPECT_EQ(row.discharge, round_three_figures(discharge)) << i;
    // The percent error is itself a weighted sum; it is not worked back from the combined error in
    // log units on the next line.
    EXPECT_EQ(row.sep_percent, 0.7f * a.sep_percent + 0.3f * b.sep_percent) << i;
    EXPECT_EQ(row.sep_log, 0.7f * a.sep_log + 0.3f * b.sep_log) << i;
    EXPECT_EQ(row.years_of_record, 0.7f * a.years_of_record + 0.3f * b.years_of_record) << i;
    EXPECT_EQ(row.beyond_observed, a.beyond_observed || b.beyond_observed) << i;
    for (std::size_t k = 0; k < 4; ++k) {
      // Each region's unrounded bounds, which round to its own rows' bounds.
      const float a_upper = upper_of(a, t_pr[k], period);
      const float b_upper = upper_of(b, t_wc[k], period);
      const float a_lower = lower_of(a, t_pr[k], period);
      const float b_lower = lower_of(b, t_wc[k], period);
      // This also proves the t values written above: unless they are the ones the regions used,
      // the hand-made bounds would not round to the regions' own and could not serve as inputs
      // below.
      EXPECT_EQ(a.upper[k], round_three_figures(a_upper)) << i << " " << k;
      EXPECT_EQ(b.lower[k], round_three_figures(b_lower)) << i << " " << k;
      // Rounding comes last, after the weighted sum. Combining bounds already rounded to three
      // figures could change the third figure of the result.
      EXPECT_EQ(row.upper[k], round_three_figures(0.7f * a_upper + 0.3f * b_upper)) << i;
      EXPECT_EQ(row.lower[k], round_three_figures(0.7f * a_lower + 0.3f * b_lower)) << i;
    }
    EXPECT_EQ(basin.methods[i], RowMethod::Regression);
  }
  // The rows without the adjustment are present even though no station was given, and then they
  // agree with the main rows.
  ASSERT_TRUE(basin.unadjusted);
  EXPECT_EQ((*basin.unadjusted)[4].discharge, basin.rows[4].discharge);
  EXPECT_TRUE(basin.warnings.empty());
  // The same basin in fractions, and with its regions the other way about
  // (the sums run in the order given, so only the rounded discharge is
  // compared there).
  const RegionShareValue fractions[] = {{"PR", 0.7}, {"wc", 0.3}};
  // Shares may also be given as numbers instead of a region cell. Fractions summing to 1 are
  // turned into percents, so 0.7 is reported as 70, and the codes are again read in either case.
  const SiteAnswer in_fractions = folder.estimate(
      SiteRequest{.shares = fractions, .drainage_area = 14.5, .characteristics = kBasin});
  EXPECT_EQ(estimate_of(in_fractions).rows[8].unrounded_discharge,
            basin.rows[8].unrounded_discharge);
  EXPECT_EQ(estimate_of(in_fractions).parts[0].percent, 70.0f);
  const SiteAnswer reversed = basin_in(folder, "WC=30+PR=70");
  EXPECT_NEAR(estimate_of(reversed).rows[8].unrounded_discharge, basin.rows[8].unrounded_discharge,
              1e-3f);
}

TEST(BasinAcrossRegions, AWorkedCase) {
  // The 100-year row of 14.5 square miles, 70 percent rural Piedmont with 45
  // percent forest and 30 percent Western Coastal Plain with 4 percent
  // impervious area and 15 percent D-soils, worked by hand in single
  // precision from the sample file's 100-year coefficients:
  //   PR: 3.081332 + 0.6359650 log 14.5 - 0.2591319 log 46 -> 2449.33 cfs,
  //   WC: 2.314098 + 0.6543410 log 14.5 + 0.3124363 log 5 + 0.1020519 log 16
  //       -> 2601.93 cfs;
  //   0.7 x 2449.33 + 0.3 x 2601.93 = 2495.11 cfs, which rounds to 2500.
  const DataFolder folder = sample_folder();
  const SiteAnswer answer = basin_in(folder, "PR=70+WC=30");
  const Estimate& basin = estimate_of(answer);
  // Row 8 is the 100-year period. The tolerance of 0.01 allows for hand figures carried to two
  // decimals.
  EXPECT_NEAR(basin.parts[0].estimate.rows[8].unrounded_discharge, 2449.33f, 0.01f);
  EXPECT_NEAR(basin.parts[1].estimate.rows[8].unrounded_discharge, 2601.93f, 0.01f);
  EXPECT_NEAR(basin.rows[8].unrounded_discharge, 2495.11f, 0.01f);
  EXPECT_EQ(basin.rows[8].discharge, 2500.0f);
  // Three figures mean steps of 10 between 1000 and 10000, so 2449.33 becomes 2450 and 2601.93
  // becomes 2600.
  EXPECT_EQ(basin.parts[0].estimate.rows[8].discharge, 2450.0f);
  EXPECT_EQ(basin.parts[1].estimate.rows[8].discharge, 2600.0f);
}

// A value outside a region's observed range gives a warning, not a failure. The warning stays with
// the region whose range it leaves, so whoever reports a basin has to look through its parts as
// well as at its own list.
TEST(BasinAcrossRegions, EachRegionKeepsItsOwnWarningsAndStation) {
  const DataFolder folder = sample_folder();
  // Forest out of the rural Piedmont's range, D-soils in the Coastal Plain's.
  const NamedValue values[] = {{"forest", 99}, {"impervious_area", 4}, {"d_soils", 15}};
  const SiteAnswer answer = basin_in(folder, "PR=50+WC=50", values);
  const Estimate& basin = estimate_of(answer);
  ASSERT_EQ(basin.parts.size(), 2u);
  const Warning* forest = basin.parts[0].estimate.warnings.find(WarningKind::OutOfObservedRange);
  ASSERT_NE(forest, nullptr);
  EXPECT_EQ(forest->characteristic->column, "forest");
  EXPECT_EQ(basin.parts[1].estimate.warnings.find(WarningKind::OutOfObservedRange), nullptr);
  EXPECT_TRUE(basin.warnings.empty());
}

// Covers the reading of the share cell first, then the failures that come from a single region and
// are passed on as the basin's.
TEST(BasinAcrossRegions, SharesThatCannotBeUsedAreSiteFailures) {
  const DataFolder folder = sample_folder();
  // `text` is the piece of the cell the failure quotes: the whole cell when the sum is wrong,
  // otherwise the piece at fault. `sum` is in the units of the cell, so 70 and 20 give 90 but 0.7
  // and 0.2 give 0.9.
  const struct {
    std::string_view cell;
    SiteProblem problem;
    std::string_view text;
    float sum;
  } cases[] = {
      {"PR=70+WC=20", SiteProblem::SharesDoNotSum, "PR=70+WC=20", 90.0f},
      {"PR=70+WC=31", SiteProblem::SharesDoNotSum, "PR=70+WC=31", 101.0f},
      {"PR=0.7+WC=0.2", SiteProblem::SharesDoNotSum, "PR=0.7+WC=0.2", 0.9f},
      {"PR=70+XX=30", SiteProblem::UnknownRegion, "XX", 0.0f},
      {"PR=70+WC", SiteProblem::SharesMalformed, "WC", 0.0f},
      {"PR=70+=30", SiteProblem::ShareNotANumber, "70+=30", 0.0f},
      {"PR=70+WC=", SiteProblem::SharesMalformed, "WC=", 0.0f},
      {"PR=seventy+WC=30", SiteProblem::ShareNotANumber, "seventy", 0.0f},
      {"PR=100+WC=0", SiteProblem::ShareNotPositive, "0", 0.0f},
      {"PR=130+WC=-30", SiteProblem::ShareNotPositive, "-30", 0.0f},
      {"PR=50+pr=50", SiteProblem::RegionRepeated, "", 0.0f},
  };
  for (const auto& c : cases) {
    const SiteAnswer answer = basin_in(folder, c.cell);
    const SiteFailure failed = failure_of(answer);
    EXPECT_EQ(failed.problem, c.problem) << c.cell;
    EXPECT_EQ(failed.text, c.text) << c.cell;
    // Only a wrong sum is checked for its value; the zeros in the other cases are fillers and are
    // not compared.
    if (c.problem == SiteProblem::SharesDoNotSum) {
      EXPECT_EQ(failed.value, c.sum) << c.cell;
    }
  }
  // Within half a percent of the whole, however small a share.
  for (const std::string_view cell : {"PR=99.5+WC=0.001", "PR=70.3+WC=30.2", "WC=0.999+PR=0.001"}) {
    const SiteAnswer answer = basin_in(folder, cell);
    ASSERT_TRUE(std::holds_alternative<Estimate>(answer)) << cell;
    // The weights must total 1 even when the shares do not quite. The second cell sums to 100.5,
    // which would give 1.005 if the shares were merely divided by 100, far outside the tolerance
    // below.
    float weights = 0.0f;
    for (const RegionPart& part : std::get<Estimate>(answer).parts)
      weights = weights + part.weight;
    EXPECT_NEAR(weights, 1.0f, 1e-6f) << cell;
  }
  // Every characteristic that one of the regions asks for must be given.
  const NamedValue without_d_soils[] = {{"forest", 45}, {"impervious_area", 4}};
  // Only WC asks for D-soils, so the failure names WC. The basin gets no partial estimate from PR,
  // although PR has all it needs.
  const SiteFailure missing = failure_of(basin_in(folder, "PR=70+WC=30", without_d_soils));
  EXPECT_EQ(missing.problem, SiteProblem::MissingCharacteristic);
  EXPECT_EQ(missing.characteristic->column, "d_soils");
  EXPECT_EQ(code_text(*missing.region), "WC");
  // Neither PR nor WC uses the land slope, and a characteristic given as a number but used by no
  // region of the basin is refused. The cells of a sites file are treated otherwise, as a later
  // test shows.
  const NamedValue with_slope[] = {
      {"forest", 45}, {"impervious_area", 4}, {"d_soils", 15}, {"land_slope", 0.1}};
  EXPECT_EQ(failure_of(basin_in(folder, "PR=70+WC=30", with_slope)).problem,
            SiteProblem::UnusedCharacteristic);
  // A region's refusal is the basin's.
  const NamedValue urban[] = {{"forest", 45}, {"impervious_area", 4}};
  // PU turns these values down, and half a basin is not estimated: the whole site fails, with the
  // failure naming the region that refused.
  const SiteFailure gate = failure_of(basin_in(folder, "PR=50+PU=50", urban));
  EXPECT_EQ(gate.problem, SiteProblem::BelowGate);
  EXPECT_EQ(code_text(*gate.region), "PU");
}

// The same basin is read from text cells and from numbers, and must give the same discharges. An
// array slot without a value stands for a column the file lacks, which differs from a column whose
// cell is blank.
TEST(BasinAcrossRegions, TheRegionCellAsTheSitesFileGivesIt) {
  const DataFolder folder = sample_folder();
  std::array<std::optional<std::string_view>, kMostColumns> cells{};
  const auto set = [&](std::string_view name, std::string_view cell) {
    // The result of the lookup is dereferenced unchecked, so only names of known columns may be
    // passed.
    cells[*find_characteristic_column(name)] = cell;
  };
  set("drainage_area", "14.5");
  set("forest", "45");
  set("impervious_area", "4");
  set("d_soils", "15");
  set("land_slope", "not used");
  // The land slope cell holds words and still does no harm: a filled column that no region of the
  // site asks for is passed over here, whereas the same surplus given as a number is refused.
  const SiteAnswer from_cells =
      folder.estimate(SiteCells{.region = "PR=70+WC=30", .characteristics = cells});
  const SiteAnswer from_numbers = basin_in(folder, "PR=70+WC=30");
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    EXPECT_EQ(estimate_of(from_cells).rows[i].discharge,
              estimate_of(from_numbers).rows[i].discharge);
  }
  set("d_soils", " ");
  // The reference is sound because failure_of returns by value, and binding the temporary to a
  // const reference extends its life to the end of the test.
  const SiteFailure& empty =
      failure_of(folder.estimate(SiteCells{.region = "PR=70+WC=30", .characteristics = cells}));
  // A cell of blanks counts as empty, not as a malformed number.
  EXPECT_EQ(empty.problem, SiteProblem::CellEmpty);
  EXPECT_EQ(empty.characteristic->column, "d_soils");
}

// One station number serves the whole basin, but each region searches for it in its own list. Not
// finding it in one region is a status of that part and does not make the site fail.
TEST(BasinAcrossRegions, EachRegionLooksTheStationUpUnderItsOwnLetter) {
  const DataFolder folder = sample_folder();
  // Station 1606350 is listed under A only: the A part is adjusted, the PR
  // part is not.
  const NamedValue values[] = {{"land_slope", 0.12}, {"forest", 45}};
  const SiteAnswer answer = folder.estimate(SiteRequest{
      .region = "A=60+PR=40", .drainage_area = 8, .characteristics = values, .station = 1606350});
  const Estimate& basin = estimate_of(answer);
  ASSERT_EQ(basin.parts.size(), 2u);
  EXPECT_EQ(basin.parts[0].estimate.proximity.status, ProximityStatus::Adjusted);
  EXPECT_EQ(basin.parts[1].estimate.proximity.status, ProximityStatus::UnknownStation);
  EXPECT_EQ(basin.parts[0].estimate.methods[3], RowMethod::Adjusted);
  EXPECT_EQ(basin.parts[1].estimate.methods[3], RowMethod::Regression);
  // One adjusted part is enough to mark the combined row as adjusted, even though PR's 40 percent
  // is plain regression.
  EXPECT_EQ(basin.methods[3], RowMethod::Adjusted);
  EXPECT_EQ(basin.proximity.station, 1606350);
  // Without the adjustment: the combination of the parts' unadjusted rows.
  ASSERT_TRUE(basin.unadjusted);
  const EstimateRow& plain_a = (*basin.parts[0].estimate.unadjusted)[8];
  const EstimateRow& plain_pr = (*basin.parts[1].estimate.unadjusted)[8];
  EXPECT_EQ((*basin.unadjusted)[8].unrounded_discharge,
            0.6f * plain_a.unrounded_discharge + 0.4f * plain_pr.unrounded_discharge);
  // Makes sure the unadjusted rows are combined from the parts' unadjusted rows and are not a copy
  // of the main ones, since the adjustment of A must show in the total.
  EXPECT_NE((*basin.unadjusted)[8].unrounded_discharge, basin.rows[8].unrounded_discharge);
}

// A gaged site of region A, 10 square miles and land slope 0.1, at its
// 100-year return period.
constexpr std::size_t k100 = 8;
const NamedValue kSlope[] = {{"land_slope", 0.1}};

// An empty `gaged` gives the plain regression, which the tests take as their baseline. The spans
// in `gaged` look at the caller's arrays, so those must live through the call.
SiteAnswer gaged_site(const DataFolder& folder, const GagedNumbers& gaged,
                      std::optional<std::int64_t> station = std::nullopt) {
  return folder.estimate(SiteRequest{.region = "A",
                                     .drainage_area = 10,
                                     .characteristics = kSlope,
                                     .station = station,
                                     .gaged = gaged});
}

// With N = E the weighting formula reduces to log Qw = (log Qg + log Qr) / 2, so Qw is the square
// root of Qg Qr. The variance becomes Vr E / 2E, half of the regression's, and the equivalent
// years double.
TEST(GagedWeighting, WithAsManyYearsAsTheRegressionGivesTheGeometricMean) {
  const DataFolder folder = sample_folder();
  const SiteAnswer plain_answer = gaged_site(folder, {});
  const EstimateRow regression = estimate_of(plain_answer).rows[k100];
  // N = E: the gage and the regression weigh alike.
  const PeriodValue q[] = {{100, 5230.0}};
  // The years pass from float to double and back without loss, so N and E are the same float and
  // the exact comparisons of the years below can hold.
  const SiteAnswer answer =
      gaged_site(folder, {.discharge = q, .years = regression.years_of_record});
  const Estimate& estimate = estimate_of(answer);
  const EstimateRow& row = estimate.rows[k100];
  const double geometric = std::sqrt(5230.0 * static_cast<double>(regression.unrounded_discharge));
  EXPECT_NEAR(row.unrounded_discharge, geometric, geometric * 2e-6);
  EXPECT_EQ(row.discharge, round_three_figures(row.unrounded_discharge));
  EXPECT_EQ(row.years_of_record, 2.0f * regression.years_of_record);
  // Compared within a few units in the last place, because Vr E / (E + E) is rounded at each step
  // and need not equal Vr / 2 exactly.
  EXPECT_FLOAT_EQ(row.prediction_variance, regression.prediction_variance / 2.0f);
  EXPECT_FLOAT_EQ(row.sep_log, std::sqrt(regression.prediction_variance / 2.0f));
  EXPECT_LT(row.sep_percent, regression.sep_percent);
  EXPECT_EQ(estimate.methods[k100], RowMethod::Weighted);
  ASSERT_EQ(estimate.weightings.size(), 1u);
  const GagedWeighting* weighting = estimate.weighting(k100);
  ASSERT_NE(weighting, nullptr);
  EXPECT_EQ(weighting->gaged_discharge, 5230.0f);
  EXPECT_EQ(weighting->gaged_years, regression.years_of_record);
  EXPECT_EQ(weighting->regression.discharge, regression.discharge);
  EXPECT_EQ(weighting->regression.unrounded_discharge, regression.unrounded_discharge);
  // Periods without a gaged value stay the regression's.
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    if (i == k100) continue;
    EXPECT_EQ(estimate.methods[i], RowMethod::Regression) << i;
    EXPECT_EQ(estimate.rows[i].discharge, estimate_of(plain_answer).rows[i].discharge) << i;
    EXPECT_EQ(estimate.weighting(i), nullptr);
  }
  // These rows leave out the station's adjustment, not the gage: the weighting is applied to them
  // too. The pure regression row is kept in the weighting record instead.
  ASSERT_TRUE(estimate.unadjusted);
  EXPECT_EQ((*estimate.unadjusted)[k100].discharge, row.discharge);
}

// The gage's share of the log discharge is N / (N + E), which grows with N. As the regression lies
// below 5230, each longer record must raise the estimate, without its ever passing the gaged
// value.
TEST(GagedWeighting, ARecordLengthMovesTheEstimateTowardTheGage) {
  const DataFolder folder = sample_folder();
  const EstimateRow regression = estimate_of(gaged_site(folder, {})).rows[k100];
  const PeriodValue q[] = {{100, 5230.0}};
  float previous = regression.unrounded_discharge;
  for (const double n : {5.0, 40.0, 400.0, 40000.0}) {
    const EstimateRow row =
        estimate_of(gaged_site(folder, {.discharge = q, .years = n})).rows[k100];
    EXPECT_GT(row.unrounded_discharge, previous) << n;
    EXPECT_LT(row.unrounded_discharge, 5230.0f) << n;
    // The length is made a float before E is added, as the weighting works in floats; adding in
    // double and rounding afterwards could give another last bit.
    EXPECT_EQ(row.years_of_record, static_cast<float>(n) + regression.years_of_record);
    previous = row.unrounded_discharge;
  }
  EXPECT_NEAR(previous, 5230.0f, 5.0f);
}

// Uses the form with a variance for the gaged value in place of a record length. Variances below,
// near and above one another are tried, since the result must be tighter than both inputs
// whichever of them is the better known.
TEST(GagedWeighting, TheVarianceFormsIntervalIsNarrowerThanBothInputs) {
  const DataFolder folder = sample_folder();
  const EstimateRow regression = estimate_of(gaged_site(folder, {})).rows[k100];
  const float t95 = 2.026192f;  // region A's 95 percent t value
  const PeriodValue q[] = {{100, 5230.0}};
  for (const double vg : {0.002, 0.01, 0.05}) {
    const PeriodValue v[] = {{100, vg}};
    const SiteAnswer answer = gaged_site(folder, {.discharge = q, .variance = v});
    const Estimate& estimate = estimate_of(answer);
    const EstimateRow& row = estimate.rows[k100];
    const float vr = regression.prediction_variance;
    // Vr Vg / (Vr + Vg) is smaller than either variance: two equal variances of 0.01, for
    // instance, give 0.005.
    EXPECT_FLOAT_EQ(row.prediction_variance,
                    vr * static_cast<float>(vg) / (vr + static_cast<float>(vg)));
    // The weighted interval, the regression's and the gage's own, each as the
    // ratio of its bounds.
    const float weighted = row.upper[3] / row.lower[3];
    const float of_regression = regression.upper[3] / regression.lower[3];
    // The upper bound is Q times 10^(t sqrt V) and the lower is Q divided by it, so Q drops out of
    // the ratio and the exponent doubles. With a variance of 0.01 this is 10^(2 x 0.1 x 2.026192),
    // about 2.54.
    const float of_gage = std::pow(10.0f, 2.0f * std::sqrt(static_cast<float>(vg)) * t95);
    EXPECT_LT(weighted, of_regression) << vg;
    EXPECT_LT(weighted, of_gage) << vg;
    EXPECT_LT(row.lower[3], row.discharge);
    EXPECT_GT(row.upper[3], row.discharge);
    // The estimate lies between the two, nearer the one of smaller variance.
    EXPECT_GT(row.unrounded_discharge, regression.unrounded_discharge);
    EXPECT_LT(row.unrounded_discharge, 5230.0f);
    // The fraction of the way from regression to gage, measured in logs. It equals Vr / (Vr + Vg),
    // so a small gaged variance brings it close to 1.
    const float toward_gage = std::log10(row.unrounded_discharge / regression.unrounded_discharge) /
                              std::log10(5230.0f / regression.unrounded_discharge);
    EXPECT_NEAR(toward_gage, vr / (vr + static_cast<float>(vg)), 1e-4f) << vg;
    // Ew = E Vr / Vw. As Vw is smaller than Vr, the weighted row is worth more years than the
    // regression alone; equal variances double them.
    EXPECT_NEAR(row.years_of_record, regression.years_of_record * vr / row.prediction_variance,
                1e-3f);
    EXPECT_EQ(estimate.weighting(k100)->gaged_variance, static_cast<float>(vg));
  }
}

// The gaged input is checked first as numbers, then as cells, where the order of the checks
// matters as well.
TEST(GagedWeighting, ValuesThatCannotWeightAreSiteFailures) {
  const DataFolder folder = sample_folder();
  const PeriodValue q100[] = {{100, 5230.0}};
  const PeriodValue q_bad_period[] = {{150, 5230.0}};
  const PeriodValue q_twice[] = {{100, 5230.0}, {100, 5000.0}};
  const PeriodValue q_zero[] = {{100, 0.0}};
  const PeriodValue v50[] = {{50, 0.01}};
  const PeriodValue v100[] = {{100, 0.01}};
  // `column` names the sites-file column at fault even when the input came as numbers. A period of
  // 150 has no column, so just the stem "gaged_q" is given; a clash with a station belongs to no
  // column and leaves it empty.
  const struct {
    GagedNumbers gaged;
    std::optional<std::int64_t> station;
    SiteProblem problem;
    std::string_view column;
  } cases[] = {
      {{.discharge = q100}, {}, SiteProblem::GagedWithoutWeight, "gaged_q100"},
      {{.discharge = q100, .variance = v50},
       {},
       SiteProblem::GagedVarianceWithoutDischarge,
       "gaged_var50"},
      {{.discharge = q100, .variance = v100, .years = 30.0},
       {},
       SiteProblem::GagedYearsAndVariance,
       "gaged_var100"},
      {{.years = 30.0}, {}, SiteProblem::GagedYearsWithoutDischarge, "gaged_years"},
      {{.discharge = q_bad_period, .years = 30.0}, {}, SiteProblem::UnknownReturnPeriod, "gaged_q"},
      {{.discharge = q_twice, .years = 30.0}, {}, SiteProblem::RepeatedReturnPeriod, "gaged_q100"},
      {{.discharge = q_zero, .years = 30.0}, {}, SiteProblem::GagedNotPositive, "gaged_q100"},
      {{.discharge = q100, .years = -1.0}, {}, SiteProblem::GagedNotPositive, "gaged_years"},
      {{.discharge = q100, .years = 30.0}, 1606350, SiteProblem::GagedWithStation, ""},
  };
  for (const auto& c : cases) {
    const SiteFailure failed = failure_of(gaged_site(folder, c.gaged, c.station));
    EXPECT_EQ(failed.problem, c.problem) << c.column;
    EXPECT_EQ(failed.column, c.column);
  }
  // The cells of a sites file.
  std::array<std::optional<std::string_view>, kReturnPeriodCount> q{};
  std::array<std::optional<std::string_view>, kReturnPeriodCount> v{};
  q[k100] = "5230";
  v[k100] = "abc";
  // read_site checks a site without a data folder. The bad variance cell is already in place, but
  // the absent characteristic columns are reported before it.
  const auto site = read_site(
      SiteCells{.region = "A", .characteristics = {}, .gaged = {.discharge = q, .variance = v}});
  // Region A's characteristics are missing first.
  EXPECT_EQ(std::get<SiteFailure>(site).problem, SiteProblem::NoSuchColumn);
  std::array<std::optional<std::string_view>, kMostColumns> cells{};
  cells[*find_characteristic_column("drainage_area")] = "10";
  cells[*find_characteristic_column("land_slope")] = "0.1";
  // With the characteristics filled in, reading gets as far as the gaged cells and stops at "abc".
  const auto bad_cell = read_site(
      SiteCells{.region = "A", .characteristics = cells, .gaged = {.discharge = q, .variance = v}});
  const SiteFailure& not_a_number = std::get<SiteFailure>(bad_cell);
  EXPECT_EQ(not_a_number.problem, SiteProblem::GagedNotANumber);
  EXPECT_EQ(not_a_number.column, "gaged_var100");
  EXPECT_EQ(not_a_number.text, "abc");
  // The period is the index of the row, 8, not the 100 years themselves.
  EXPECT_EQ(not_a_number.period, static_cast<int>(k100));
  v[k100] = " ";
  const auto from_cells = folder.estimate(
      SiteCells{.region = "A", .characteristics = cells, .gaged = {.discharge = q, .years = "42"}});
  const PeriodValue q_number[] = {{100, 5230.0}};
  const auto from_numbers = gaged_site(folder, {.discharge = q_number, .years = 42.0});
  EXPECT_EQ(estimate_of(from_cells).rows[k100].discharge,
            estimate_of(from_numbers).rows[k100].discharge);
  // The decimal point of a period is written as an underscore in the column name, so 1.25 years
  // becomes "1_25".
  EXPECT_EQ(gaged_discharge_column(0), "gaged_q1_25");
  EXPECT_EQ(gaged_variance_column(10), "gaged_var500");
}

// The order matters because the weighting works on logs and the combination on plain discharges:
// weighting each region first and then adding the shares would in general give another value.
TEST(GagedWeighting, ABasinAcrossRegionsIsCombinedFirstThenWeighted) {
  const DataFolder folder = sample_folder();
  const SiteAnswer plain_answer = basin_in(folder, "PR=70+WC=30");
  const EstimateRow regression = estimate_of(plain_answer).rows[k100];
  const PeriodValue q[] = {{100, 3000.0}};
  const SiteAnswer answer = folder.estimate(SiteRequest{.region = "PR=70+WC=30",
                                                        .drainage_area = 14.5,
                                                        .characteristics = kBasin,
                                                        .gaged = {.discharge = q, .years = 20.0}});
  const Estimate& basin = estimate_of(answer);
  const EstimateRow& row = basin.rows[k100];
  // The combined regression's discharge, equivalent years and variance (the
  // square of its combined standard error) weight with the gage's.
  const float e = regression.years_of_record;
  // Works the record-length formula with N = 20 on the combined row, in floats and in the
  // documented order, so that the next comparison can be exact.
  const float log_weighted =
      (20.0f * std::log10(3000.0f) + e * std::log10(regression.unrounded_discharge)) / (20.0f + e);
  EXPECT_EQ(row.unrounded_discharge, std::pow(10.0f, log_weighted));
  EXPECT_EQ(row.years_of_record, 20.0f + e);
  // Vr E is formed before the division by N + E, with Vr as the square of the combined log error.
  // Regrouping the factors could break the exact match.
  EXPECT_EQ(row.prediction_variance, (regression.sep_log * regression.sep_log * e) / (20.0f + e));
  EXPECT_EQ(basin.methods[k100], RowMethod::Weighted);
  // The regions' own estimates stay the regression's.
  EXPECT_EQ(basin.parts[0].estimate.methods[k100], RowMethod::Regression);
  EXPECT_EQ(basin.parts[0].estimate.rows[k100].discharge,
            estimate_of(plain_answer).parts[0].estimate.rows[k100].discharge);
}

// The sample data with region A's t values edited: a 90 percent value that
// no distribution shares with the other three.
std::string edited_t_values() {
  // The search text must match the sample file to the space: if it is not found, replace throws
  // for a position past the end. Changing a single digit keeps the length, so nothing after it in
  // the file moves.
  std::string text = file_content(kSource + "/examples/mdregdat.txt");
  const std::string original = "0.681178 0.987110 1.687094 2.026192";
  text.replace(text.find(original), original.size(), "0.681178 0.987110 1.787094 2.026192");
  return text;
}

// The t values for the asked levels are worked out from a distribution fitted to each region's
// four tabulated ones. Asking for 50, 67, 90 and 95 again must therefore lead back to the
// tabulated bounds, with and without a station's adjustment.
TEST(IntervalLevels, TheFixedLevelsAgainGiveTheFixedBoundsToThePrintedDigit) {
  const DataFolder folder = sample_folder();
  if (!interval_levels_available()) GTEST_SKIP() << "built without the Student's t library";
  const double fixed[] = {50, 67, 90, 95};
  const auto prepared = folder.interval_levels(fixed);
  // `levels` refers into `prepared`, and the requests below take its address, so `prepared` has to
  // stay alive until the last estimate is made.
  const IntervalLevels& levels = std::get<IntervalLevels>(prepared);
  for (const RegionDefinition& region : kRegions) {
    EXPECT_TRUE(levels.region(region).fits) << code_text(region);
    EXPECT_GE(levels.region(region).degrees_of_freedom, 1.0);
  }
  const NamedValue slope[] = {{"land_slope", 0.12}};
  for (const std::optional<std::int64_t> station :
       {std::optional<std::int64_t>(), std::optional<std::int64_t>(1606350)}) {
    const SiteAnswer answer = folder.estimate(SiteRequest{.region = "A",
                                                          .drainage_area = 8,
                                                          .characteristics = slope,
                                                          .station = station,
                                                          .levels = &levels});
    const Estimate& estimate = estimate_of(answer);
    ASSERT_EQ(estimate.levels.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(estimate.levels[k].percent, fixed[k]);
      for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
        // Bounds are printed as whole cfs.
        EXPECT_EQ(std::round(estimate.levels[k].lower[i]), std::round(estimate.rows[i].lower[k]))
            << k << " " << i;
        EXPECT_EQ(std::round(estimate.levels[k].upper[i]), std::round(estimate.rows[i].upper[k]))
            << k << " " << i;
      }
    }
  }
}

// A higher percentage means a wider interval: its lower bound falls and its upper bound rises. The
// test uses this order to check levels inside, between and beyond the fixed ones.
TEST(IntervalLevels, OtherLevelsLieBetweenTheFixedOnes) {
  const DataFolder folder = sample_folder();
  if (!interval_levels_available()) GTEST_SKIP() << "built without the Student's t library";
  const double asked[] = {84, 99, 84, 10};
  const auto prepared = folder.interval_levels(asked);
  const IntervalLevels& levels = std::get<IntervalLevels>(prepared);
  // A repeated level is dropped and the first appearances keep their order, so the indexes below
  // mean 84, 99 and 10.
  ASSERT_EQ(levels.percents().size(), 3u);  // 84 once
  EXPECT_EQ(levels.percents()[2], 10.0);
  const SiteAnswer with_levels = folder.estimate(SiteRequest{.region = "PR=70+WC=30",
                                                             .drainage_area = 14.5,
                                                             .characteristics = kBasin,
                                                             .levels = &levels});
  const Estimate& basin = estimate_of(with_levels);
  ASSERT_EQ(basin.levels.size(), 3u);
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    const EstimateRow& row = basin.rows[i];
    // 84 percent between 67 and 90; 99 beyond 95; 10 inside 50.
    EXPECT_LE(basin.levels[0].lower[i], row.lower[1]) << i;
    // Equality is allowed around 84 percent because bounds rounded to three figures may coincide
    // with those of a neighbouring level.
    EXPECT_GE(basin.levels[0].lower[i], row.lower[2]) << i;
    EXPECT_GE(basin.levels[0].upper[i], row.upper[1]) << i;
    EXPECT_LE(basin.levels[0].upper[i], row.upper[2]) << i;
    EXPECT_LT(basin.levels[1].lower[i], row.lower[3]) << i;
    EXPECT_GT(basin.levels[1].upper[i], row.upper[3]) << i;
    EXPECT_GT(basin.levels[2].lower[i], row.lower[0]) << i;
    EXPECT_LT(basin.levels[2].upper[i], row.upper[0]) << i;
    // Each region's own, at the same levels.
    EXPECT_FALSE(basin.parts[0].estimate.levels.empty());
  }
  // Both ends are excluded: a 0 percent interval has no width and a 100 percent one has no finite
  // bounds. NaN is tried because it makes every ordered comparison false, so a careless range
  // check would let it through.
  for (const double wrong : {0.0, 100.0, -5.0, 250.0, std::nan("")}) {
    const double one[] = {wrong};
    const auto refused = folder.interval_levels(one);
    ASSERT_TRUE(std::holds_alternative<LevelFailure>(refused)) << wrong;
    EXPECT_EQ(std::get<LevelFailure>(refused).problem, LevelProblem::OutOfRange);
  }
}

// One region with unusable t values must not spoil the folder. Loading and preparing the levels
// both succeed, and only a site in that region that asks for further levels is refused.
TEST(IntervalLevels, ARegionWhoseTValuesDoNotFitIsRefused) {
  if (!interval_levels_available()) GTEST_SKIP() << "built without the Student's t library";
  const std::string stations = file_content(kSource + "/examples/velkarratnew.dat");
  const std::string regression = edited_t_values();
  const auto load =
      DataFolder::from_texts({"mdregdat.txt", regression}, {"velkarratnew.dat", stations});
  const DataFolder& folder = std::get<DataFolder>(load);
  const double asked[] = {84};
  const auto prepared = folder.interval_levels(asked);
  const IntervalLevels& levels = std::get<IntervalLevels>(prepared);
  // The first region is A, whose values were edited; the misfit is recorded per region, so the
  // next one still fits.
  EXPECT_FALSE(levels.region(kRegions[0]).fits);
  EXPECT_TRUE(levels.region(kRegions[1]).fits);
  const SiteFailure refused = failure_of(folder.estimate(SiteRequest{
      .region = "A", .drainage_area = 10, .characteristics = kSlope, .levels = &levels}));
  EXPECT_EQ(refused.problem, SiteProblem::TValuesDoNotFit);
  EXPECT_EQ(code_text(*refused.region), "A");
  // Without further levels the region estimates as before.
  EXPECT_TRUE(std::holds_alternative<Estimate>(gaged_site(folder, {})));
  // Another region's sites get their levels.
  const NamedValue forest[] = {{"forest", 45}};
  EXPECT_EQ(
      estimate_of(
          folder.estimate(SiteRequest{
              .region = "PR", .drainage_area = 14.5, .characteristics = forest, .levels = &levels}))
          .levels.size(),
      1u);
}

}  // namespace
}  // namespace floodfreq::api
