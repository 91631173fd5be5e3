// The codes and words of a site's outcome, from sites the façade estimates or
// refuses.
#include "record/codes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "api/data_folder.h"
#include "data/test_data.h"
#include "record/site_outcome.h"

namespace floodfreq::record {
namespace {

using floodfreq::testing::model_section;
using floodfreq::testing::station_entry;

// A data folder of every region's test section and one station of region A,
// of 12 square miles.
const api::DataFolder& folder() {
  // The folder is loaded once, on the first call from a test, and the reference stays valid until
  // the program ends, so the tests share one read-only table.
  static const api::DataFolder loaded = [] {
    std::string regression;
    // Sections come from kRegions itself, so a region added there gets its test section with its
    // own count region.p.
    for (const RegionDefinition& region : kRegions)
      regression += model_section(std::string(as_text(region.code)), region.p);
    const std::string stations = station_entry("A ", "1234567", "12", "1.02", "30");
    // std::get throws if from_texts returns anything but a folder, so test data that do not load
    // fail in the first test that asks for the folder.
    return std::get<api::DataFolder>(
        api::DataFolder::from_texts({"mdregdat.txt", regression}, {"velkarratnew.dat", stations}));
  }();
  return loaded;
}

// The answer holds either an estimate or a failure, and the caller picks with std::get. Nothing is
// checked here, so tests can pass regions such as " " or "ZZ" and values with no logarithm.
api::SiteAnswer estimate(const char* region, double area, std::vector<api::NamedValue> others,
                         std::optional<std::int64_t> station = {}) {
  return folder().estimate(api::SiteRequest{
      .region = region, .drainage_area = area, .characteristics = others, .station = station});
}

// Joins the warnings as the records do. The row is left empty because only the estimate matters
// here; an answer that holds a failure makes std::get throw.
std::string warnings_of(const api::SiteAnswer& answer) {
  const api::SiteRow row;
  std::string out;
  append_record_warnings(out, {row, &std::get<api::Estimate>(answer)}, ";");
  return out;
}

TEST(Codes, ProximityOutcomes) {
  // The limit is half of the station's 12 square miles, that is 6. Areas of 10 and 18 differ from
  // it by 2 and 6 and are adjusted; 18.5 differs by 6.5 and is not. The last case goes back to an
  // area of 10, so that the station number alone decides.
  const struct {
    double area;
    std::int64_t station;
    std::string_view code;
  } cases[] = {
      {10.0, 1234567, "adjusted"},
      {18.0, 1234567, "adjusted"},  // exactly half the station's area apart
      {18.5, 1234567, "area_too_different"},
      {10.0, 7654321, "unknown_station"},
  };
  for (const auto& c : cases) {
    const api::SiteAnswer answer = estimate("A", c.area, {{"land_slope", 0.1}}, c.station);
    // From here to the end of the loop body this name hides the helper function estimate, so the
    // call above has to come first. The reference points into answer, which must stay alive beside
    // it.
    const api::Estimate& estimate = std::get<api::Estimate>(answer);
    EXPECT_EQ(proximity_code(estimate.proximity.status), c.code) << c.area;
    // The station's warnings are told by the proximity field, not the warnings.
    EXPECT_EQ(warnings_of(answer).find("station"), std::string::npos);
  }
  // Each case above gives a station, so this outcome is checked directly.
  EXPECT_EQ(proximity_code(ProximityStatus::NotAsked), "not_asked");
}

TEST(Codes, WarningsInTheOrderOfTheClosingLines) {
  // The test sections put every site beyond the observed data.
  EXPECT_EQ(warnings_of(estimate("EC", 1.0, {{"basin_relief", 2.0}, {"a_soils", 60.0}})),
            "beyond_observed_data;drainage_area_out_of_range;basin_relief_out_of_range;"
            "a_soils_out_of_range");
  EXPECT_EQ(warnings_of(estimate("PU", 10.0, {{"impervious_area", 19.0}})), "beyond_observed_data");
  // This estimate is put together by hand, to choose both the kinds of its warnings and the order
  // in which they are added.
  api::Estimate estimate;
  // The station's warning goes in first on purpose: the joined text must leave it out without
  // starting with a stray separator.
  estimate.warnings.add({.kind = api::WarningKind::UnknownStation, .station = 5});
  estimate.warnings.add({.kind = api::WarningKind::BeyondObservedData});
  estimate.warnings.add({.kind = api::WarningKind::NegativeLeverage, .count = 11});
  estimate.warnings.add(
      {.kind = api::WarningKind::OutOfObservedRange, .characteristic = &kRegions[0].asked()[0]});
  const api::SiteRow row;
  std::string out;
  // The last member, true, stands for a plot that failed. Its code is no warning of the estimate
  // and comes after those that are.
  append_record_warnings(out, {row, &estimate, {}, true}, ";");
  EXPECT_EQ(out,
            "beyond_observed_data;negative_leverage:11;drainage_area_out_of_range;plot_failed");
  std::string code;
  // Item 0 is the station's warning left out of the joined text above. append_warning_code still
  // has a code for it, so the leaving out is done where the warnings are joined.
  append_warning_code(code, estimate.warnings.items()[0]);
  EXPECT_EQ(code, "unknown_station");
  // A station beyond 32 bits is one the warnings list (the proximity says
  // only that the station is unknown).
  api::Estimate beyond;
  beyond.warnings.add({.kind = api::WarningKind::StationBeyond32Bits});
  // append_record_warnings adds to what the string holds, so the earlier codes must go before it
  // is used again.
  out.clear();
  append_record_warnings(out, {row, &beyond}, ";");
  EXPECT_EQ(out, "station_beyond_32_bits");
}

TEST(Codes, EveryProblemHasACodeOfItsOwn) {
  std::set<std::string_view> codes;
  // The loop takes DecimalPoint as the last problem and the values as running from 0 without gaps.
  // A problem declared after it is not visited until this bound moves.
  for (int p = 0; p <= static_cast<int>(api::SiteProblem::DecimalPoint); ++p) {
    const std::string_view code = site_problem_code(static_cast<api::SiteProblem>(p));
    EXPECT_NE(code, "site_failure") << p;
    // insert reports false in second when the code is already in the set, which is how two
    // problems sharing a code are found.
    EXPECT_TRUE(codes.insert(code).second) << code;
    EXPECT_EQ(code.find_first_not_of("abcdefghijklmnopqrstuvwxyz_0123456789"), std::string::npos);
  }
  EXPECT_EQ(site_problem_code(api::SiteProblem::CellEmpty), "cell_empty");
}

TEST(Codes, TheWordsOfSitesTheEstimateRefuses) {
  // Zero gives SING and a negative number DOMAIN. That d_soils -1 gives SING fits a logarithm
  // taken of the value plus 1, which is 0 here. The area 1e39 fits a double but exceeds the
  // largest float, about 3.4e38.
  const struct {
    api::SiteAnswer answer;
    std::string words;
  } cases[] = {
      {estimate("A", 0.0, {{"land_slope", 0.1}}),
       "drainage_area 0 has no logarithm (log10: SING error)"},
      {estimate("A", 10.0, {{"land_slope", -0.1}}),
       "land_slope -0.1 has no logarithm (log10: DOMAIN error)"},
      {estimate("B", 10.0, {{"limestone", 5.0}, {"basin_relief", 0.0}}),
       "basin_relief 0 has no logarithm (log10: SING error)"},
      {estimate("WC", 10.0, {{"impervious_area", 5.0}, {"d_soils", -1.0}}),
       "d_soils -1 has no logarithm (log10: SING error)"},
      {estimate("PU", 5.0, {{"impervious_area", 9.99}}),
       "impervious_area 9.99 is below 10 percent, too little for the urban equations: use "
       "Piedmont Rural (region PR) instead"},
      {estimate("ZZ", 5.0, {}), "unknown region \"ZZ\" (expected A, B, PR, PU, WC or EC)"},
      {estimate(" ", 5.0, {}), "the region is empty"},
      {estimate("A", 5.0, {}), "region A needs land_slope"},
      {estimate("A", 5.0, {{"slope", 1.0}}), "no region has a characteristic \"slope\""},
      {estimate("pr", 5.0, {{"land_slope", 1.0}}), "region PR does not use land_slope"},
      {estimate("A", 5.0, {{"land_slope", 1.0}, {"land_slope", 1.0}}),
       "land_slope is given more than once"},
      {estimate("A", 1e39, {{"land_slope", 1.0}}),
       "drainage_area 1e+39 is beyond single precision"},
  };
  for (const auto& c : cases) {
    // ASSERT ends the test here when a site was estimated after all; otherwise std::get below
    // would throw and the words of the case would not be shown.
    ASSERT_TRUE(std::holds_alternative<api::SiteFailure>(c.answer)) << c.words;
    EXPECT_EQ(site_failure_text(std::get<api::SiteFailure>(c.answer)), c.words);
  }
  // Built by hand with a step and its indexes filled in; the expected words tell only the function
  // and the kind of error.
  api::SiteFailure out_of_range{
      .problem = api::SiteProblem::EstimateOutOfRange,
      .math = MathFailure{
          MathFunction::Exp, MathKind::Overflow, {EstimateStep::StandardErrorPercent, -1, 4}}};
  EXPECT_EQ(site_failure_text(out_of_range), "the estimate is out of range (exp: OVERFLOW error)");
}

TEST(Codes, TheWordsOfCellsTheSitesFileRuleRefuses) {
  // One cell per characteristic column. An unset cell means that the header has no such column,
  // while a blank one means that the column is there but empty; the words differ.
  std::vector<std::optional<std::string_view>> cells(api::characteristic_columns().size());
  // The cells are captured by reference, so each assignment below changes what the next call
  // reads. The steps build on one another and their order matters.
  const auto words = [&](std::string_view region, std::string_view station = {}) {
    const auto read = api::read_site(
        api::SiteCells{.region = region, .characteristics = cells, .station = station});
    return site_failure_text(std::get<api::SiteFailure>(read));
  };
  cells[0] = "10";
  EXPECT_EQ(words("A"), "region A needs land_slope, and the header has no such column");
  cells[1] = " ";
  EXPECT_EQ(words("a"), "land_slope is empty; region A needs it");
  cells[1] = "0.1x";
  EXPECT_EQ(words("A"), "land_slope \"0.1x\" is not a number");
  // This text is a number, so it is shown without quotes, unlike "0.1x"; it is refused for
  // exceeding the range of a float.
  cells[1] = "1e40";
  EXPECT_EQ(words("A"), "land_slope 1e40 is beyond single precision");
  // The slope must be readable again, or its own failure could be reported in place of the
  // station's.
  cells[1] = "0.1";
  EXPECT_EQ(words("A", "12x4"), "station \"12x4\" is not a station number");
  cells[0] = "2,5";
  EXPECT_EQ(words("A"),
            "drainage_area \"2,5\" is not a number with a decimal point (decimal commas are read "
            "only when asked for)");
  // "10" has no decimal mark and reads the same under either rule, which leaves the point in
  // land_slope as the one thing to refuse.
  cells[0] = "10";
  const auto commas = api::read_site(api::SiteCells{
      .region = "A", .characteristics = cells, .decimal_mark = api::DecimalMark::Comma});
  EXPECT_EQ(site_failure_text(std::get<api::SiteFailure>(commas)),
            "land_slope \"0.1\" has a decimal point, but the numbers are read with decimal commas");
  api::SiteFailure near{.problem = api::SiteProblem::NoSuchColumn,
                        .region = &kRegions[2],
                        .characteristic = &kRegions[2].asked()[1],
                        .text = "forrest"};
  EXPECT_EQ(site_failure_text(near),
            "region PR needs forest, and the header has no such column (is \"forrest\" meant? it "
            "is read as a column of its own)");
  EXPECT_EQ(site_failure_text({.problem = api::SiteProblem::MalformedRow,
                               .text = "3 fields where the header has 7"}),
            "3 fields where the header has 7");
}

TEST(Codes, TheWordsOfBasinsAcrossRegionsAndGagedValues) {
  std::vector<std::optional<std::string_view>> cells(api::characteristic_columns().size());
  // The found position is dereferenced unchecked, so the name must be one of the characteristic
  // columns. These three cells satisfy regions A and PR; limestone stays unset, which is what
  // refuses region B below.
  cells[*api::find_characteristic_column("drainage_area")] = "10";
  cells[*api::find_characteristic_column("land_slope")] = "0.1";
  cells[*api::find_characteristic_column("forest")] = "30";
  std::array<std::optional<std::string_view>, kReturnPeriodCount> q{};
  std::array<std::optional<std::string_view>, kReturnPeriodCount> v{};
  const auto words = [&](std::string_view region, api::GagedCells gaged = {},
                         std::string_view station = {}) {
    const auto read = api::read_site(api::SiteCells{
        .region = region, .characteristics = cells, .station = station, .gaged = gaged});
    return site_failure_text(std::get<api::SiteFailure>(read));
  };
  EXPECT_EQ(words("A=70+PR=20"), "the shares \"A=70+PR=20\" sum to 90, neither 100 percent nor 1");
  EXPECT_EQ(words("A=70+PR"),
            "the region share \"PR\" is not a region code, '=' and its share (PR=70+WC=30)");
  EXPECT_EQ(words("A=70+PR=x"), "the share of region PR \"x\" is not a number");
  // The shares sum to 100, so the sum cannot be what is refused: the zero share is.
  EXPECT_EQ(words("A=100+PR=0"), "the share of region PR (0) is not positive");
  EXPECT_EQ(words("A=50+a=50"), "region A is given two shares");
  EXPECT_EQ(words("A=50+ZZ=50"), "unknown region \"ZZ\" (expected A, B, PR, PU, WC or EC)");
  EXPECT_EQ(words("A=50+B=50"), "region B needs limestone, and the header has no such column");
  // The arrays run in the order of the return periods, and place 8 is that of 100 years, as the
  // names in the messages show.
  q[8] = "5230";
  EXPECT_EQ(words("A", {.discharge = q}), "gaged_q100 needs gaged_years or gaged_var100");
  EXPECT_EQ(words("A", {.discharge = q, .years = "42"}, "01606350"),
            "gaged values and a station on one site are two ways to use one gage; give one");
  v[8] = "0.01";
  EXPECT_EQ(words("A", {.discharge = q, .variance = v, .years = "42"}),
            "gaged_years and gaged_var100 are both given; give one");
  // From here the calls leave out the years, since years and variance together are refused
  // whatever the variance is.
  v[8] = "-1";
  EXPECT_EQ(words("A", {.discharge = q, .variance = v}), "gaged_var100 -1 is not positive");
  v[8] = "n/a";
  EXPECT_EQ(words("A", {.discharge = q, .variance = v}), "gaged_var100 \"n/a\" is not a number");
  // Assigning {} unsets the discharge, and the variance becomes a valid number again, so that only
  // the missing discharge is left to refuse.
  q[8] = {};
  v[8] = "0.01";
  EXPECT_EQ(words("A", {.discharge = q, .variance = v}),
            "gaged_var100 is given without its gaged discharge");
  EXPECT_EQ(words("A", {.years = "42"}), "gaged_years is given without a gaged discharge");
  // Cells are placed by return period and cannot express 150 years, so this case goes through a
  // SiteRequest, which names the period of each value.
  const api::PeriodValue odd[] = {{150.0, 5000.0}};
  const auto read = api::read_site(
      api::SiteRequest{.region = "A",
                       .drainage_area = 10,
                       .characteristics = std::vector<api::NamedValue>{{"land_slope", 0.1}},
                       .gaged = {.discharge = odd, .years = 10.0}});
  EXPECT_EQ(site_failure_text(std::get<api::SiteFailure>(read)),
            "gaged_q of a return period of 150 years, none of the eleven");
  EXPECT_EQ(
      site_failure_text({.problem = api::SiteProblem::TValuesDoNotFit, .region = &kRegions[0]}),
      "the t values of region A fit no one Student's t distribution, so there are no "
      "intervals at other levels (floodfreq-check names the values)");
}

TEST(Codes, TheWordsOfColumnsThatMakeNoTableOfSites) {
  const auto words = [](std::vector<std::string> names) {
    return columns_failure_text(std::get<api::ColumnsFailure>(api::find_site_columns(names)));
  };
  EXPECT_EQ(words({"site", "drainage_area"}), "the header has no column region");
  // The region column is missing here too, but the misspelled name is reported first, as it tells
  // the user more.
  EXPECT_EQ(words({"site", "Regoin", "drainage_area"}),
            "unknown column \"Regoin\" (did you mean \"region\"?)");
  // Names are compared without regard to case or outer blanks, yet shown as typed, and the columns
  // are counted from 1.
  EXPECT_EQ(words({"site", "region", "drainage_area", "note", " NOTE "}),
            "columns 4 (\"note\") and 5 (\" NOTE \") have the same name; give each column a name "
            "of its own");
  // The bytes FF and FE differ, but neither can occur in UTF-8, so both names become the same once
  // the bytes are replaced.
  EXPECT_EQ(words({"site", "region", "drainage_area", "n\xFF", "n\xFE"}),
            "columns 4 (\"n\\xFF\") and 5 (\"n\\xFE\") have the same name once their bytes that "
            "are not UTF-8 are replaced; give each column a name of its own");
  // Each choice pairs a field with the header name of the column to read for it, in that order.
  const auto chosen = [](std::vector<std::string> names, std::vector<api::ColumnChoice> choices) {
    return columns_failure_text(
        std::get<api::ColumnsFailure>(api::find_site_columns(names, choices)));
  };
  const std::vector<std::string> table = {"Name", "Region", "DA_SQMI", "FOREST"};
  EXPECT_EQ(chosen(table, {{"drainage_area", "DA_SQM"}}),
            "the header has no column \"DA_SQM\" (chosen for drainage_area); the nearest is "
            "\"DA_SQMI\"");
  EXPECT_EQ(chosen(table, {{"drainage_ara", "DA_SQMI"}}),
            "\"drainage_ara\" is no field a column can be chosen for (did you mean "
            "\"drainage_area\"?)");
  EXPECT_EQ(chosen(table, {{"forest", "FOREST"}, {"forest", "Name"}}),
            "forest is given two columns");
  // "Name" and "name" match the same column, so the two choices collide although their spellings
  // differ.
  EXPECT_EQ(chosen(table, {{"site", "Name"}, {"forest", "name"}}),
            "column \"Name\" is chosen for two fields, site and forest");
  EXPECT_EQ(chosen(table, {{"x", "FOREST"}}),
            "a column is chosen for x but none for y: choose both coordinates");
}

}  // namespace
}  // namespace floodfreq::record
