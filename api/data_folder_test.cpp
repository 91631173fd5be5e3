// The façade end to end: a data folder loaded once, sites estimated as the
// console program estimates them, and every failure as a value.
#include "api/data_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "data/regression_data_file.h"
#include "data/test_data.h"
#include "textio/sha256.h"
#include "textio/test_support.h"

namespace floodfreq::api {
namespace {

using floodfreq::testing::model_section;
using floodfreq::testing::ScratchDir;
using floodfreq::testing::station_entry;

// Held as a std::string, so that a test can append a folder or file name with + to form a path.
const std::string kSource = FLOODFREQ_SOURCE_DIR;

// Reads in binary mode so the bytes, and so their digest, are exactly those on disk, with no
// line-end conversion. A file that cannot be opened gives an empty string and no failure here, so
// a wrong path shows up only in the checks that follow.
std::string file_content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// A failed load is first reported with its path and message, since ADD_FAILURE records the failure
// and carries on; std::get then throws and ends the test. An ASSERT macro cannot stand here,
// because it needs a function that returns void.
DataFolder loaded(const DataFolder::Loaded& load) {
  if (const DataFileFailure* failed = std::get_if<DataFileFailure>(&load)) {
    ADD_FAILURE() << failed->path << ": " << failed->message;
  }
  return std::get<DataFolder>(load);
}

// The reference points into `answer`, so the answer must be a named variable that outlives it;
// passing the result of estimate() directly would leave the reference dangling. As in loaded(), a
// failure is described before std::get throws.
const Estimate& estimate_of(const SiteAnswer& answer) {
  if (const SiteFailure* failed = std::get_if<SiteFailure>(&answer)) {
    ADD_FAILURE() << "site failure " << static_cast<int>(failed->problem) << " " << failed->text;
  }
  if (const DataFileFailure* failed = std::get_if<DataFileFailure>(&answer)) {
    ADD_FAILURE() << failed->path << ": " << failed->message;
  }
  return std::get<Estimate>(answer);
}

// The site of the README's example session: region A, 8 square miles, land
// slope 0.12, near station 01606350.
SiteAnswer readme_site(const DataFolder& folder) {
  const NamedValue slope[] = {{"land_slope", 0.12}};
  return folder.estimate(SiteRequest{
      .region = "A", .drainage_area = 8.0, .characteristics = slope, .station = 1606350});
}

TEST(DataFolder, TheSampleDataGiveTheExampleSessionsReport) {
  const DataFolder folder = loaded(DataFolder::load(kSource + "/examples"));
  EXPECT_TRUE(folder.is_sample());
  const LoadedFile& regression = folder.file(DataFile::RegressionData);
  EXPECT_EQ(regression.path, kSource + "/examples/mdregdat.txt");
  // The expected digest is computed from a separate read of the same file, so no digest is written
  // into the test and the sample data may change without an edit here.
  EXPECT_EQ(regression.sha256, sha256_hex(file_content(regression.path)));
  EXPECT_EQ(folder.file(DataFile::StationRatios).sha256,
            sha256_hex(file_content(kSource + "/examples/velkarratnew.dat")));
  EXPECT_EQ(folder.first_region_failure(), nullptr);

  const SiteAnswer answer = readme_site(folder);
  const Estimate& estimate = estimate_of(answer);
  // The report's rows: discharge, SEP percent, EYR and the 95 percent bounds.
  const struct {
    // Values as printed, so each tolerance below is half a unit of the last printed digit: a
    // printed 8.9 accepts about 8.85 to 8.95, and 39.66 accepts 39.655 to 39.665.
    float discharge, sep_percent, years, lower_95, upper_95;
  } report[] = {{276, 8.9f, 39.66f, 231, 330},     {335, 8.4f, 39.49f, 283, 397},
                {381, 8.5f, 39.49f, 321, 452},     {418, 8.7f, 39.50f, 350, 498},
                {673, 11.7f, 40.25f, 531, 852},    {886, 14.3f, 40.97f, 665, 1180},
                {1210, 17.4f, 41.89f, 854, 1720},  {1500, 19.7f, 42.48f, 1010, 2230},
                {1840, 21.9f, 43.04f, 1190, 2850}, {2230, 24.0f, 43.50f, 1380, 3600},
                {2830, 26.7f, 44.08f, 1660, 4820}};
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    const EstimateRow& row = estimate.rows[i];
    // As the report prints them: whole cfs, one decimal, two decimals.
    EXPECT_NEAR(row.discharge, report[i].discharge, 0.5f) << i;
    EXPECT_NEAR(row.sep_percent, report[i].sep_percent, 0.05f) << i;
    EXPECT_NEAR(row.years_of_record, report[i].years, 0.005f) << i;
    // Index 3 is the last of the four fixed intervals, the 95 percent one; the other three are not
    // compared in this test.
    EXPECT_NEAR(row.lower[3], report[i].lower_95, 0.5f) << i;
    EXPECT_NEAR(row.upper[3], report[i].upper_95, 0.5f) << i;
  }
  // Compares pointers: the estimate must refer to the very entry of the region table, not to an
  // equal copy. The request said "A" while the lookup uses the padded code "A ".
  EXPECT_EQ(estimate.region, find_region(region_code("A ")));
  // The values stand in the order of the region's columns; the third, which this site does not
  // give, must stay zero.
  EXPECT_EQ(estimate.characteristics, (Characteristics{8.0f, 0.12f, 0.0f}));
  const Proximity& proximity = estimate.proximity;
  EXPECT_EQ(proximity.status, ProximityStatus::Adjusted);
  EXPECT_EQ(proximity.station, 1606350);
  ASSERT_TRUE(proximity.entry);
  EXPECT_EQ(proximity.entry->drainage_area, 11.22f);
  // A weight of exactly 1 would mean an unadjusted row, so each period must show both a changed
  // weight and a gain in years.
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    EXPECT_NE(proximity.weight[i], 1.0f) << i;
    EXPECT_GT(proximity.years_increment[i], 0.0f) << i;
  }
  EXPECT_TRUE(estimate.warnings.empty());
  ASSERT_TRUE(estimate.unadjusted);
  // Row 8 is the one reported as 1840. Both sides are discharges already rounded to three figures,
  // so the adjustment has to be large enough to survive rounding.
  EXPECT_NE((*estimate.unadjusted)[8].discharge, estimate.rows[8].discharge);
}

// Runs the engine directly beside the folder's estimate for each region of the table. Both sides
// do the same single-precision steps on the same inputs, so the rows are compared for exact
// equality; a tolerance would hide a step done in another order or precision.
TEST(DataFolder, EstimatesAreTheEnginesOwn) {
  const DataFolder folder = loaded(DataFolder::load(kSource + "/tests/data"));
  EXPECT_FALSE(folder.is_sample());
  for (const RegionDefinition& region : kRegions) {
    // Channel and model are made anew for each region, so nothing read for one region can carry
    // over into the next.
    InputChannel channel(kRegressionDataChannel);
    RegionModel model;
    load_region_model(channel, region.code, region.p, model, kSource + "/tests/data/mdregdat.txt");
    Characteristics values{12.0f, 20.0f, 30.0f};
    // The change is made in `values` before either side uses it, so the site and the direct
    // estimate both see 25 for the gated region.
    if (region.gate.applies) values[1] = 25.0f;
    Site site;
    site.region = &region;
    const auto columns = region_characteristic_columns(region);
    for (std::size_t c = 0; c < columns.size(); ++c)
      site.characteristics.set(columns[c], values[c]);
    const SiteAnswer answer = folder.estimate(site);
    const Estimate& estimate = estimate_of(answer);
    // A default-constructed adjustment matches the site, which names no station; the checks below
    // expect weights of 1 and the NotAsked status for the same reason.
    SiteEstimate direct(region, model, values, ProximityAdjustment());
    for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
      const EstimateRow row = direct.estimate(static_cast<int>(i));
      EXPECT_EQ(estimate.rows[i].discharge, row.discharge);
      EXPECT_EQ(estimate.rows[i].sep_log, row.sep_log);
      EXPECT_EQ(estimate.rows[i].years_of_record, row.years_of_record);
      EXPECT_EQ(estimate.rows[i].lower, row.lower);
      EXPECT_EQ(estimate.rows[i].upper, row.upper);
      EXPECT_EQ(estimate.proximity.weight[i], 1.0f);
    }
    EXPECT_EQ(estimate.proximity.status, ProximityStatus::NotAsked);
    ASSERT_TRUE(estimate.unadjusted);
    // The unadjusted rows are present even when no station was asked for, and then equal the
    // reported ones.
    EXPECT_EQ((*estimate.unadjusted)[10].discharge, estimate.rows[10].discharge);
  }
}

TEST(DataFolder, TextsInMemoryLoadAsTheFilesDo) {
  const std::string regression = file_content(kSource + "/examples/mdregdat.txt");
  const std::string stations = file_content(kSource + "/examples/velkarratnew.dat");
  const DataFolder from_files = loaded(DataFolder::load(kSource + "/examples"));
  // DataText only views the bytes, so both strings must stay alive through the load. The later
  // call passes a temporary for the edited text, which lives until that full expression, load
  // included, has ended.
  const DataFolder from_texts = loaded(
      DataFolder::from_texts({"picked/mdregdat.txt", regression}, {"velkarratnew.dat", stations}));
  // The sample is recognised by digest, so the changed path of the regression file makes no
  // difference.
  EXPECT_TRUE(from_texts.is_sample());
  EXPECT_EQ(from_texts.file(DataFile::RegressionData).path, "picked/mdregdat.txt");
  EXPECT_EQ(from_texts.file(DataFile::RegressionData).sha256,
            from_files.file(DataFile::RegressionData).sha256);
  const SiteAnswer a = readme_site(from_files);
  const SiteAnswer b = readme_site(from_texts);
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    EXPECT_EQ(estimate_of(a).rows[i].discharge, estimate_of(b).rows[i].discharge);
    EXPECT_EQ(estimate_of(a).rows[i].upper, estimate_of(b).rows[i].upper);
  }
  // An edited copy is no longer the sample data.
  const DataFolder edited = loaded(
      DataFolder::from_texts({"mdregdat.txt", regression + "\n"}, {"velkarratnew.dat", stations}));
  // One added newline changes the digest of the regression file. The station file is still the
  // sample's, which shows that both digests must match.
  EXPECT_FALSE(edited.is_sample());
}

TEST(DataFolder, WarningsInTheOrderOfTheReportsClosingLines) {
  const DataFolder folder = loaded(DataFolder::load(kSource + "/examples"));
  // The request is built to raise several warnings at once: a station not in the file, and an area
  // of 2000 and a slope of 0.3, both outside the observed range. The out-of-range warnings follow
  // the order of the columns, area before slope.
  const NamedValue slope[] = {{"land_slope", 0.3}};
  const SiteAnswer far = folder.estimate(SiteRequest{
      .region = "A", .drainage_area = 2000, .characteristics = slope, .station = 7777777});
  const Estimate& estimate = estimate_of(far);
  std::vector<WarningKind> kinds;
  for (const Warning& warning : estimate.warnings)
    kinds.push_back(warning.kind);
  EXPECT_EQ(kinds, (std::vector<WarningKind>{
                       WarningKind::UnknownStation, WarningKind::BeyondObservedData,
                       WarningKind::OutOfObservedRange, WarningKind::OutOfObservedRange}));
  // The indexes rely on the order of kinds checked just above; a new warning kind ahead of these
  // would shift them.
  EXPECT_EQ(estimate.warnings.items()[0].station, 7777777);
  EXPECT_EQ(estimate.warnings.items()[2].characteristic->column, "drainage_area");
  EXPECT_EQ(estimate.warnings.items()[2].value, 2000.0f);
  EXPECT_EQ(estimate.warnings.items()[3].characteristic->column, "land_slope");
  EXPECT_EQ(estimate.proximity.status, ProximityStatus::UnknownStation);
  EXPECT_FALSE(estimate.proximity.entry);
  EXPECT_NE(estimate.warnings.find(WarningKind::BeyondObservedData), nullptr);
  EXPECT_EQ(estimate.warnings.find(WarningKind::NegativeLeverage), nullptr);

  // The station of the example, but for a site of more than one and a half
  // times its area.
  const NamedValue in_range[] = {{"land_slope", 0.12}};
  // The station drains 11.22 square miles, and 1.5 times that is 16.83, so 17.0 falls just beyond
  // the limit while the example's 8.0 is accepted.
  const SiteAnswer big = folder.estimate(SiteRequest{
      .region = "A", .drainage_area = 17.0, .characteristics = in_range, .station = 1606350});
  const Estimate& refused = estimate_of(big);
  EXPECT_EQ(refused.proximity.status, ProximityStatus::AreaTooDifferent);
  ASSERT_EQ(refused.warnings.size(), 1u);
  EXPECT_EQ(refused.warnings.items()[0].kind, WarningKind::AreaTooDifferent);
  ASSERT_TRUE(refused.proximity.entry);  // found, then refused
  // A refused station leaves the rows as the regression gave them, so the two sets agree.
  EXPECT_EQ((*refused.unadjusted)[4].discharge, refused.rows[4].discharge);
}

// A station no 32-bit number holds: the estimate without the adjustment,
// the station unknown, warned of first.
TEST(DataFolder, AStationBeyond32BitsIsEstimatedWithoutTheAdjustment) {
  const DataFolder folder = loaded(DataFolder::load(kSource + "/examples"));
  const NamedValue slope[] = {{"land_slope", 0.12}};
  const SiteAnswer plain_answer =
      folder.estimate(SiteRequest{.region = "A", .drainage_area = 8.0, .characteristics = slope});
  const SiteAnswer beyond_answer = folder.estimate(SiteRequest{
      .region = "A", .drainage_area = 8.0, .characteristics = slope, .station = 160635000000});
  const Estimate& plain = estimate_of(plain_answer);
  const Estimate& beyond = estimate_of(beyond_answer);
  // The status is the same as for a station absent from the file; only the warning kind tells the
  // two cases apart.
  EXPECT_EQ(beyond.proximity.status, ProximityStatus::UnknownStation);
  ASSERT_EQ(beyond.warnings.size(), 1u);
  EXPECT_EQ(beyond.warnings.items()[0].kind, WarningKind::StationBeyond32Bits);
  // Compared exactly with a request that names no station, so the oversized number must not leak
  // into the arithmetic in a truncated form.
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    EXPECT_EQ(beyond.rows[i].discharge, plain.rows[i].discharge);
    EXPECT_EQ(beyond.rows[i].upper[3], plain.rows[i].upper[3]);
  }
  ASSERT_TRUE(beyond.unadjusted);
  EXPECT_EQ((*beyond.unadjusted)[8].discharge, plain.rows[8].discharge);
}

TEST(DataFolder, SitesTheEstimateRefuses) {
  const DataFolder folder = loaded(DataFolder::load(kSource + "/tests/data"));
  const NamedValue slope[] = {{"land_slope", 0.1}};
  // Zero has no logarithm. The failure has to name the column and the value as well as the kind of
  // mathematical error, so that a front end can point at the input.
  const SiteAnswer zero =
      folder.estimate(SiteRequest{.region = "A", .drainage_area = 0.0, .characteristics = slope});
  ASSERT_TRUE(std::holds_alternative<SiteFailure>(zero));
  const SiteFailure& log = std::get<SiteFailure>(zero);
  EXPECT_EQ(log.problem, SiteProblem::NoLogarithm);
  EXPECT_EQ(log.characteristic->column, "drainage_area");
  EXPECT_EQ(log.value, 0.0f);
  ASSERT_TRUE(log.math);
  EXPECT_EQ(log.math->kind, MathKind::Singularity);

  const NamedValue impervious[] = {{"impervious_area", 9.99}};
  const SiteAnswer gate = folder.estimate(
      SiteRequest{.region = "pu", .drainage_area = 5.0, .characteristics = impervious});
  ASSERT_TRUE(std::holds_alternative<SiteFailure>(gate));
  EXPECT_EQ(std::get<SiteFailure>(gate).problem, SiteProblem::BelowGate);
  // For a site below the gate, the value reported is the characteristic that was refused, not the
  // gate's threshold.
  EXPECT_EQ(std::get<SiteFailure>(gate).value, 9.99f);

  // A model whose discharge overflows single precision on the way.
  ScratchDir dir;
  dir.write(
      "mdregdat.txt",
      file_content(kSource + "/tests/transcripts/a_exp_overflow_mid_table/files/mdregdat.txt"));
  // The station file is needed too: without it the load itself would fail before any site could be
  // estimated.
  dir.write("velkarratnew.dat", file_content(kSource + "/tests/data/velkarratnew.dat"));
  const DataFolder overflowing = loaded(DataFolder::load(dir.path().string()));
  const SiteAnswer out = overflowing.estimate(
      SiteRequest{.region = "A", .drainage_area = 10.0, .characteristics = slope});
  // The data load without complaint; the overflow arises only while estimating, and comes back as
  // a value of the variant rather than as an exception.
  ASSERT_TRUE(std::holds_alternative<SiteFailure>(out));
  EXPECT_EQ(std::get<SiteFailure>(out).problem, SiteProblem::EstimateOutOfRange);
  EXPECT_EQ(std::get<SiteFailure>(out).math->function, MathFunction::Exp);
}

TEST(DataFolder, DataFileFailures) {
  ScratchDir dir;
  const std::string stations = station_entry("A ", "1000001", "10") + station_entry("PR", "5", "3");
  // No section for PR: its sites get the failure; the other regions estimate.
  dir.write("mdregdat.txt", model_section("A ", 2) + model_section("B ", 2));
  dir.write("velkarratnew.dat", stations);
  const DataFolder folder = loaded(DataFolder::load(dir.path().string()));
  const DataFileFailure* missing = folder.region_failure(*find_region(region_code("PR")));
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->file, DataFile::RegressionData);
  EXPECT_EQ(missing->number, 24);
  EXPECT_EQ(missing->line, 94);
  EXPECT_EQ(missing->message, "end-of-file during read");
  EXPECT_EQ(folder.region_failure(*find_region(region_code("A "))), nullptr);
  // Regions A and B loaded, so the first failure in table order is that of PR. The pointers are
  // compared, so both functions must return the same stored failure.
  EXPECT_EQ(folder.first_region_failure(), missing);
  const NamedValue forest[] = {{"forest", 30}};
  const SiteAnswer pr =
      folder.estimate(SiteRequest{.region = "PR", .drainage_area = 3, .characteristics = forest});
  ASSERT_TRUE(std::holds_alternative<DataFileFailure>(pr));
  EXPECT_EQ(std::get<DataFileFailure>(pr).path, dir.file("mdregdat.txt"));

  // A value that is not finite: the reads' lines and the value.
  std::string infinite = model_section("A ", 2);
  // Replaces the 9 characters of "2 0.7 0.3". 1e39 is above the largest single-precision value,
  // about 3.4e38, so it becomes infinite. Should the section's text ever change, find would return
  // npos and replace would throw, so the test cannot pass with unaltered data.
  infinite.replace(infinite.find("2 0.7 0.3"), 9, "2 0.7 1e39");
  dir.write("mdregdat.txt", infinite);
  const DataFolder bad = loaded(DataFolder::load(dir.path().string()));
  const DataFileFailure* not_finite = bad.region_failure(kRegions[0]);
  ASSERT_NE(not_finite, nullptr);
  // The read itself succeeded, hence the number 0, unlike the 24 of the missing section; the value
  // is refused after reading.
  EXPECT_EQ(not_finite->number, 0);
  EXPECT_EQ(not_finite->message, "a regression coefficient is not a finite number");
  EXPECT_EQ(not_finite->first_line, 4);
  EXPECT_EQ(not_finite->line, 4);
  ASSERT_TRUE(not_finite->not_finite);
  EXPECT_EQ(not_finite->not_finite->what, DataValue::Coefficient);

  // The station-ratio file fails the load itself.
  dir.write("mdregdat.txt", model_section("A ", 2));
  // The regression file holds only region A, which would leave failures for other regions but not
  // stop the load, so the failure below can come only from this added entry.
  dir.write("velkarratnew.dat", stations + "'A ' 7 1e39 1 2\n");
  const auto load = DataFolder::load(dir.path().string());
  ASSERT_TRUE(std::holds_alternative<DataFileFailure>(load));
  const DataFileFailure& station = std::get<DataFileFailure>(load);
  EXPECT_EQ(station.file, DataFile::StationRatios);
  EXPECT_EQ(station.number, 24);  // the entry is cut short first

  const auto nowhere = DataFolder::load(dir.file("no such folder"));
  ASSERT_TRUE(std::holds_alternative<DataFileFailure>(nowhere));
  EXPECT_EQ(std::get<DataFileFailure>(nowhere).number, 29);
  EXPECT_EQ(std::get<DataFileFailure>(nowhere).path, dir.file("no such folder/velkarratnew.dat"));
  EXPECT_EQ(std::get<DataFileFailure>(nowhere).line, 0);
}

TEST(DataFolder, AnUnreadableRegressionFileFailsEveryRegionButNotTheLoad) {
  ScratchDir dir;
  dir.write("velkarratnew.dat", station_entry("A ", "1", "10"));
  const DataFolder folder = loaded(DataFolder::load(dir.path().string()));
  // The empty digest marks a file that could not be read; the station file, which was read, has
  // its 64 hexadecimal digits.
  EXPECT_TRUE(folder.file(DataFile::RegressionData).sha256.empty());
  EXPECT_EQ(folder.file(DataFile::StationRatios).sha256.size(), 64u);
  for (const RegionDefinition& region : kRegions) {
    ASSERT_NE(folder.region_failure(region), nullptr);
    EXPECT_EQ(folder.region_failure(region)->number, 29);
  }
}

TEST(DataFolder, ManyThreadsEstimateFromOneFolder) {
  const DataFolder folder = loaded(DataFolder::load(kSource + "/examples"));
  const auto discharges = [&](int seed) {
    std::vector<float> all;
    for (int n = 0; n < 300; ++n) {
      // Slopes run from 0.07 to 0.1695 and are shifted by the seed, so the threads ask for
      // different sites at the same step and a result mixed up between them would show.
      const NamedValue slope[] = {{"land_slope", 0.07 + 0.0005 * ((n + seed) % 200)}};
      // Areas run from 1 to 97, on both sides of the 16.83 limit of station 1606350, and every
      // third request names station 1 instead, so adjusted and refused sites are mixed.
      const SiteAnswer answer = folder.estimate(SiteRequest{.region = "A",
                                                            .drainage_area = 1.0 + n % 97,
                                                            .characteristics = slope,
                                                            .station = n % 3 ? 1606350 : 1});
      for (const EstimateRow& row : std::get<Estimate>(answer).rows)
        all.push_back(row.discharge);
    }
    return all;
  };
  // The serial results are computed first, on this thread, as the reference. A request that failed
  // would throw here, inside the test, before any thread is started.
  std::vector<std::vector<float>> expected;
  for (int t = 0; t < 4; ++t)
    expected.push_back(discharges(t));
  // Sized before the threads start, so each writes only its own element and the outer vector never
  // reallocates under them.
  std::vector<std::vector<float>> got(4);
  std::vector<std::thread> threads;
  // `t` is captured by value because the loop changes it while the threads run; the folder and
  // `got` are shared by reference and outlive the joins below.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] { got[static_cast<std::size_t>(t)] = discharges(t); });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace floodfreq::api
