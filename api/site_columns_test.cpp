// Unit tests of the columns of a table of sites: found by name or chosen for
// their fields, coordinates, tables without a key, and near misses.
#include "api/site_columns.h"

#include <gtest/gtest.h>

#include <vector>

namespace floodfreq::api {
namespace {

SiteColumns columns_of(std::vector<std::string> names, std::vector<ColumnChoice> chosen = {}) {
  auto found = find_site_columns(names, chosen);
  if (const auto* failed = std::get_if<ColumnsFailure>(&found)) {
    ADD_FAILURE() << "columns failure " << static_cast<int>(failed->problem) << " " << failed->name;
    return {};
  }
  return std::get<SiteColumns>(found);
}

ColumnsFailure failure_of(std::vector<std::string> names, std::vector<ColumnChoice> chosen = {}) {
  auto found = find_site_columns(names, chosen);
  if (!std::holds_alternative<ColumnsFailure>(found)) {
    ADD_FAILURE() << "no columns failure";
    return {};
  }
  return std::get<ColumnsFailure>(found);
}

std::size_t characteristic(std::string_view name) {
  return *find_characteristic_column(name);
}

// A delineation tool's attribute table, its fields chosen by name.
TEST(SiteColumns, ChosenColumnsStandForTheirFields) {
  const SiteColumns columns = columns_of(
      {"OBJECTID", "Name", "Region", "DA_SQMI", "FOREST", "POINT_X", "POINT_Y"},
      {{"site", "name"}, {"drainage_area", " da_sqmi "}, {"x", "POINT_X"}, {"Y", "point_y"}});
  EXPECT_EQ(columns.site, 1u);
  EXPECT_EQ(columns.region, 2u);
  EXPECT_EQ(columns.characteristic[characteristic("drainage_area")], 3u);
  EXPECT_EQ(columns.characteristic[characteristic("forest")], 4u);
  EXPECT_EQ(columns.longitude, 5u);
  EXPECT_EQ(columns.latitude, 6u);
  EXPECT_FALSE(columns.station);
  EXPECT_TRUE(columns.near_misses.empty());
}

// A column chosen for a field takes the place of one of the field's own
// name, which is then carried like any other; and no column stands for two
// fields.
TEST(SiteColumns, AChosenColumnTakesThePlaceOfTheOneOfItsName) {
  const SiteColumns columns = columns_of({"site", "region", "drainage_area", "DA_SQMI", "station"},
                                         {{"drainage_area", "DA_SQMI"}, {"site", "station"}});
  EXPECT_EQ(columns.characteristic[0], 3u);
  EXPECT_EQ(columns.site, 4u);
  EXPECT_FALSE(columns.station);
}

TEST(SiteColumns, CoordinatePairs) {
  const struct {
    std::vector<std::string> names;
    std::optional<std::size_t> latitude, longitude;
  } cases[] = {
      {{"region", "drainage_area", "LAT", "Lon"}, 2, 3},
      {{"Longitude", "region", "drainage_area", " latitude "}, 3, 0},
      {{"region", "drainage_area", "lat", "lon", "latitude", "longitude"}, 4, 5},
      {{"region", "drainage_area", "X", "y"}, 3, 2},
      {{"region", "drainage_area", "x", "y", "lat", "lon"}, 4, 5},  // degrees first
      {{"region", "drainage_area", "latitude", "lon"}, std::nullopt, std::nullopt},
      {{"region", "drainage_area", "x"}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const SiteColumns columns = columns_of(c.names);
    EXPECT_EQ(columns.latitude, c.latitude) << c.names.back();
    EXPECT_EQ(columns.longitude, c.longitude) << c.names.back();
  }
}

// A table without a key column names its sites by their line.
TEST(SiteColumns, ATableNeedsNoKeyColumn) {
  const SiteColumns columns = columns_of({"region", "drainage_area", "OBJECTID"});
  EXPECT_FALSE(columns.site);
  EXPECT_EQ(columns.names, (std::vector<std::string>{"region", "drainage_area", "OBJECTID"}));
}

// Columns that look like a field but are columns of their own: one of a field
// the table has, or of a characteristic it lacks (a site that needs it says
// so); a near miss of the region, the drainage area, the station or the key
// that the table lacks stops it.
TEST(SiteColumns, NearMisses) {
  const SiteColumns columns =
      columns_of({"site", "region", "reason", "drainage_area", "a_soils", "b_soils", "c_soils",
                  "d_soils", "forrest", "Statoin", "station"});
  ASSERT_EQ(columns.near_misses.size(), 5u);
  const std::vector<std::string> seen = {
      columns.near_misses[0].name + ">" + columns.near_misses[0].field,
      columns.near_misses[1].name + ">" + columns.near_misses[1].field,
      columns.near_misses[2].name + ">" + columns.near_misses[2].field,
      columns.near_misses[3].name + ">" + columns.near_misses[3].field,
      columns.near_misses[4].name + ">" + columns.near_misses[4].field};
  EXPECT_EQ(seen, (std::vector<std::string>{"reason>region", "b_soils>d_soils", "c_soils>d_soils",
                                            "forrest>forest", "Statoin>station"}));
  EXPECT_TRUE(columns.near_misses[0].field_present);
  EXPECT_FALSE(columns.near_misses[3].field_present);
  EXPECT_EQ(columns.near_miss_of(characteristic("forest"))->name, "forrest");
  EXPECT_EQ(columns.near_miss_of(characteristic("d_soils")), nullptr);  // the table has it
  // A column chosen for a field is no near miss.
  EXPECT_TRUE(columns_of({"regoin", "drainage_area"}, {{"region", "regoin"}}).near_misses.empty());

  const struct {
    std::vector<std::string> names;
    std::string name, known;
  } stops[] = {
      {{"site", "regoin", "drainage_area"}, "regoin", "region"},
      {{"site", "region", "drainage_ara"}, "drainage_ara", "drainage_area"},
      {{"site", "region", "drainage_area", " Statoin "}, "Statoin", "station"},
      {{"ste", "region", "drainage_area"}, "ste", "site"},
  };
  for (const auto& c : stops) {
    const ColumnsFailure failed = failure_of(c.names);
    EXPECT_EQ(failed.problem, ColumnsFailure::Problem::Misspelt) << c.name;
    EXPECT_EQ(failed.name, c.name);
    EXPECT_EQ(failed.known, c.known);
  }
}

TEST(SiteColumns, ChoicesThatCannotBe) {
  const std::vector<std::string> names = {"Name", "Region", "DA_SQMI", "FOREST"};
  using Problem = ColumnsFailure::Problem;
  const struct {
    std::vector<ColumnChoice> chosen;
    Problem problem;
    std::string name, other_name, known;
  } cases[] = {
      {{{"drainage_area", "DA_SQM"}}, Problem::NoSuchHeader, "DA_SQM", "drainage_area", "DA_SQMI"},
      {{{"site", " nam "}}, Problem::NoSuchHeader, "nam", "site", "Name"},
      {{{"drainage_ara", "DA_SQMI"}}, Problem::UnknownField, "drainage_ara", "", "drainage_area"},
      {{{"elevation", "DA_SQMI"}}, Problem::UnknownField, "elevation", "", ""},
      {{{"forest", "FOREST"}, {"Forest", "DA_SQMI"}}, Problem::FieldChosenTwice, "forest", "", ""},
      {{{"x", "FOREST"}, {"lon", "Name"}}, Problem::FieldChosenTwice, "lon", "", ""},
      {{{"drainage_area", "DA_SQMI"}, {"forest", "da_sqmi"}},
       Problem::HeaderChosenTwice,
       "DA_SQMI",
       "drainage_area",
       "forest"},
      {{{"x", "FOREST"}}, Problem::CoordinateWithoutPair, "x", "y", ""},
      {{{"latitude", "FOREST"}}, Problem::CoordinateWithoutPair, "latitude", "longitude", ""},
  };
  for (const auto& c : cases) {
    const ColumnsFailure failed = failure_of(names, c.chosen);
    EXPECT_EQ(failed.problem, c.problem) << c.name;
    EXPECT_EQ(failed.name, c.name);
    EXPECT_EQ(failed.other_name, c.other_name) << c.name;
    EXPECT_EQ(failed.known, c.known) << c.name;
  }
  // The region and the drainage area are needed, chosen or found.
  EXPECT_EQ(failure_of({"Name", "DA_SQMI"}, {{"drainage_area", "DA_SQMI"}}).name, "region");
  EXPECT_EQ(failure_of({"Name", "Region"}).name, "drainage_area");
}

TEST(SiteColumns, MappableFields) {
  const std::span<const std::string_view> fields = mappable_fields();
  for (const std::string_view name : {"site", "region", "station", "drainage_area", "a_soils", "x",
                                      "y", "lon", "lat", "longitude", "latitude"}) {
    EXPECT_NE(std::find(fields.begin(), fields.end(), name), fields.end()) << name;
  }
  EXPECT_TRUE(is_coordinate_field("x"));
  EXPECT_FALSE(is_coordinate_field("X"));
  EXPECT_FALSE(is_coordinate_field("site"));
}

}  // namespace
}  // namespace floodfreq::api
