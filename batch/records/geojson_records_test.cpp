// The GeoJSON records of a batch: point features with flat properties.
#include "batch/records/geojson_records.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "batch/common/batch_failure.h"
#include "batch/records/site_place.h"
#include "record/test_records.h"

namespace floodfreq::batch {
namespace {

using record::testing::columns_of;
using record::testing::refused_site;
using record::testing::sample_estimate;
using record::testing::sample_site;
using record::testing::SampleRun;

// The collection of record::testing::write_all's sites (the sample site, the
// refused one, and the sample again without its station, with a plot that
// failed, from the sample data), each placed as the batch places it.
std::string write_features(RecordWriter& writer, const api::SiteColumns& columns,
                           const api::Estimate& estimate) {
  // Calls go in the order the writer needs: begin once, site for each outcome, then end, which
  // closes the collection so that the callers can parse the text as one JSON document.
  std::string out;
  writer.begin(out);
  const api::SiteRow sample = sample_site();
  const api::SiteRow refused = refused_site();
  api::SiteRow unstationed = sample_site();
  unstationed.station_text.clear();
  // The byte 0xFF never occurs in valid UTF-8, and the callers' parse throws on invalid UTF-8, so
  // a successful parse also shows that the writer did not pass this byte through.
  unstationed.id = "bad \xFF byte";
  // Each outcome is copied out of the list because the elements of an initializer list are const
  // and the point and the warning are filled in below. The null estimate marks the refused site;
  // the two closing flags of the third show up as its `plot_failed` warning and its true
  // `sample_data`.
  for (SiteOutcome outcome :
       {SiteOutcome{sample, &estimate}, SiteOutcome{refused, nullptr, "unknown region \"zz\", say"},
        SiteOutcome{unstationed, &estimate, {}, true, true}}) {
    // Placing comes before site(), since the writer takes the geometry from the outcome's point.
    const SitePlace place = place_site(outcome.row, columns);
    outcome.point = place.point;
    outcome.place_warning = place.warning;
    writer.site(out, outcome);
  }
  writer.end(out);
  return out;
}

TEST(GeoJsonRecords, FeaturesWithFlatPropertiesAndProvenance) {
  const SampleRun run;
  GeoJsonRecordWriter writer(run.description());
  // The ordered type keeps the keys as they were written; plain nlohmann::json would sort them,
  // and the comparison of names below would no longer check the writer's order.
  const nlohmann::ordered_json collection =
      nlohmann::ordered_json::parse(write_features(writer, run.columns, sample_estimate()));
  EXPECT_EQ(collection["type"], "FeatureCollection");
  EXPECT_EQ(collection["floodfreq"]["program"]["version"], "9.8.7");
  EXPECT_EQ(collection["floodfreq"]["data"][0]["sha256"], std::string(64, 'a'));
  const nlohmann::ordered_json& features = collection["features"];
  // Stops here on a wrong count, because indexing a const array out of its range is undefined
  // behaviour and features 1 and 2 are read below.
  ASSERT_EQ(features.size(), 3u);
  const nlohmann::ordered_json& first = features[0];
  EXPECT_EQ(first["type"], "Feature");
  // Longitude comes first in a GeoJSON position, although the input has its lat column before lon.
  EXPECT_EQ(first["geometry"],
            nlohmann::ordered_json::parse(R"({"type":"Point","coordinates":[-77.25,39.5]})"));
  const nlohmann::ordered_json& properties = first["properties"];
  std::vector<std::string> names;
  for (const auto& [name, value] : properties.items()) {
    names.push_back(name);
    // Null, text, booleans and numbers are primitive; an array or an object would fail.
    EXPECT_TRUE(value.is_primitive()) << name << " is not flat";
  }
  // Nine input columns in file order, then five properties of the writer's own. The input's region
  // column is carried as `input_region` because `region` is taken by the latter.
  std::vector<std::string> expected = {"Site",    "input_region", "drainage_area", "land_slope",
                                       "station", "lat",          "lon",           "reach code",
                                       "forest",  "region",       "proximity",     "warnings",
                                       "error",   "sample_data"};
  // The decimal point of a period becomes an underscore: 1.25 years gives q1_25, q1_25_lo90 and
  // q1_25_hi90. Eleven periods of three names make 33, so with the 14 above and `method` a feature
  // has 48 properties.
  for (const char* t : {"1_25", "1_5", "1_75", "2", "5", "10", "25", "50", "100", "200", "500"}) {
    for (const char* suffix : {"", "_lo90", "_hi90"})
      expected.push_back(std::string("q") + t + suffix);
  }
  expected.push_back("method");
  EXPECT_EQ(names, expected) << "the region column is carried beside the region code";
  EXPECT_EQ(properties["method"], "adjusted");
  // The region code is "A" while the carried cell keeps the "a" of the input.
  EXPECT_EQ(properties["region"], "A");
  EXPECT_EQ(properties["input_region"], "a");
  EXPECT_EQ(properties["station"], "01589000");
  // Columns typed as text stay strings; the discharges are reals.
  EXPECT_EQ(properties["drainage_area"], "0.5");
  EXPECT_TRUE(properties["q1_25"].is_number_float());
  EXPECT_TRUE(properties["q500_hi90"].is_number_float());
  EXPECT_EQ(properties["warnings"],
            "beyond_observed_data;negative_leverage:2;drainage_area_out_of_range;"
            "land_slope_out_of_range");
  EXPECT_TRUE(properties["error"].is_null());
  EXPECT_EQ(properties["sample_data"], false);
  EXPECT_EQ(features[2]["properties"]["sample_data"], true);
  // The run's own flag is independent of the sites': it stays false though the third feature's is
  // true.
  EXPECT_EQ(collection["floodfreq"]["sample_data"], false);
  // nlohmann-json compares an integer and a real by value, so 523 equals 523.0 here; that the
  // number is a real is checked separately above.
  EXPECT_EQ(properties["q1_25"], 523);
  EXPECT_EQ(properties["q1_25_lo90"], 238);
  EXPECT_EQ(properties["q500_hi90"], 321);
  // A latitude beyond 90 degrees is no point; a site not estimated has no numbers.
  const nlohmann::ordered_json& refused = features[1];
  EXPECT_TRUE(refused["geometry"].is_null());
  EXPECT_EQ(refused["properties"]["error"], "unknown region \"zz\", say");
  EXPECT_TRUE(refused["properties"]["q100"].is_null());
  EXPECT_TRUE(refused["properties"]["proximity"].is_null());
  EXPECT_TRUE(refused["properties"]["method"].is_null());
  EXPECT_EQ(features[2]["properties"]["warnings"],
            "beyond_observed_data;negative_leverage:2;drainage_area_out_of_range;"
            "land_slope_out_of_range;plot_failed");
}

TEST(GeoJsonRecords, FurtherLevelsAfterEachPeriodsNinetyPercentBounds) {
  const SampleRun run;
  const double levels[] = {84.0, 99.5};
  GeoJsonRecordWriter writer({run.columns, run.provenance, levels});
  api::Estimate estimate = sample_estimate();
  for (const double percent : levels) {
    api::LevelBounds level{.percent = percent};
    // Bounds derived from the level tell the levels apart: 84 gives 216 and 1084, 99.5 gives 200.5
    // and 1099.5, the same for each period.
    level.lower.fill(static_cast<float>(300.0 - percent));
    level.upper.fill(static_cast<float>(1000.0 + percent));
    estimate.levels.push_back(level);
  }
  // Index 8 is the 100-year period, counting from 1_25 at 0. This one change turns the site's
  // method from "adjusted" to "weighted".
  estimate.methods[8] = api::RowMethod::Weighted;
  std::string out;
  writer.begin(out);
  const api::SiteRow row = sample_site();
  writer.site(out, {row, &estimate});
  writer.end(out);
  const nlohmann::ordered_json properties =
      nlohmann::ordered_json::parse(out)["features"][0]["properties"];
  std::vector<std::string> names;
  for (const auto& [name, value] : properties.items())
    names.push_back(name);
  const auto at = std::find(names.begin(), names.end(), "q100");
  ASSERT_NE(at, names.end());
  // Seven names of the 100-year period and the first of the next, which shows that the further
  // levels follow their own period rather than gather after the last one.
  EXPECT_EQ(std::vector<std::string>(at, at + 8),
            (std::vector<std::string>{"q100", "q100_lo90", "q100_hi90", "q100_lo84", "q100_hi84",
                                      "q100_lo99_5", "q100_hi99_5", "q200"}));
  EXPECT_EQ(properties["q100_lo84"], 216.0);
  EXPECT_EQ(properties["q500_hi99_5"], 1100.0);  // 1099.5, a bound printed whole
  EXPECT_EQ(properties["method"], "weighted");
}

// Columns of numbers as numbers: characteristics and coordinates as reals,
// the others as their cells are, the key and the station as text.
TEST(GeoJsonRecords, TypedProperties) {
  const SampleRun run;
  using api::ColumnType;
  // One type per column, in column order. The station and forest columns are declared Integer on
  // purpose: the station must still come out as text and forest, a characteristic, as a real.
  const std::vector<ColumnType> types = {
      ColumnType::Text, ColumnType::Text,    ColumnType::Real,
      ColumnType::Real, ColumnType::Integer, ColumnType::Real,
      ColumnType::Real, ColumnType::Integer, ColumnType::Integer};
  // The empty braces stand for no further levels, so that the types can be given after them.
  GeoJsonRecordWriter writer({run.columns, run.provenance, {}, types});
  const nlohmann::ordered_json collection =
      nlohmann::ordered_json::parse(write_features(writer, run.columns, sample_estimate()));
  const nlohmann::ordered_json& properties = collection["features"][0]["properties"];
  EXPECT_EQ(properties["Site"], "Main St, \"old\" bridge");
  EXPECT_TRUE(properties["drainage_area"].is_number_float());
  EXPECT_EQ(properties["drainage_area"], 0.5);
  EXPECT_EQ(properties["station"], "01589000");
  EXPECT_TRUE(properties["lat"].is_number_float());
  EXPECT_EQ(properties["reach code"], "0207001");       // a code with a leading zero: its text
  EXPECT_TRUE(properties["forest"].is_number_float());  // a characteristic: real
  EXPECT_EQ(properties["forest"], 45.0);
  const nlohmann::ordered_json& refused = collection["features"][1]["properties"];
  EXPECT_TRUE(refused["land_slope"].is_null());  // an empty cell of a column of numbers
  EXPECT_EQ(refused["reach code"], "r");         // no number after all: its text
}

TEST(GeoJsonRecords, WithoutCoordinateColumnsIsAFailureNamingThem) {
  // One name from each of two accepted pairs: "latitude" goes with "longitude" and "lon" with
  // "lat", so this mixture counts as no coordinate columns.
  const api::SiteColumns columns =
      columns_of({"site", "region", "drainage_area", "latitude", "lon"});
  const record::Provenance provenance;
  try {
    // The constructor itself throws, before begin could write anything; the next line is reached
    // only if it does not.
    GeoJsonRecordWriter writer({columns, provenance});
    FAIL() << "no failure";
  } catch (const BatchFailure& failure) {
    EXPECT_EQ(failure.message,
              "--format geojson needs coordinate columns: latitude and longitude (or lat and "
              "lon, or x and y), or --column x=HEADER --column y=HEADER");
  }
}

}  // namespace
}  // namespace floodfreq::batch
