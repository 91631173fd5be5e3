// Reading sites given in numbers or in text cells: what each form accepts and
// the failure of each fault.
#include "api/site_request.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace floodfreq::api {
namespace {

// The column index of `name`, which must exist.
std::size_t column(std::string_view name) {
  // A name not found is reported through EXPECT_TRUE without stopping the test. The index then
  // falls back to 0, the drainage_area column, so callers that index with the result stay within
  // bounds.
  const auto k = find_characteristic_column(name);
  EXPECT_TRUE(k) << name;
  return k.value_or(0);
}

// SiteCells::characteristics and ColumnValues are indexed by this order, so adding, renaming or
// moving a column changes what the other tests here address and must be reflected in the list
// below.
TEST(CharacteristicColumns, EachCharacteristicOnceDrainageAreaFirst) {
  const auto columns = characteristic_columns();
  ASSERT_FALSE(columns.empty());
  EXPECT_EQ(columns[0]->column, "drainage_area");
  std::vector<std::string_view> names;
  for (const Characteristic* c : columns)
    names.push_back(c->column);
  EXPECT_EQ(names, (std::vector<std::string_view>{"drainage_area", "land_slope", "limestone",
                                                  "basin_relief", "forest", "impervious_area",
                                                  "d_soils", "a_soils"}));
  // A region's column indexes must lead to the same names as its asked(), position by position.
  // The size check is an ASSERT because the loop indexes both with one counter.
  for (const RegionDefinition& region : kRegions) {
    const auto of_region = region_characteristic_columns(region);
    ASSERT_EQ(of_region.size(), region.asked().size());
    for (std::size_t c = 0; c < of_region.size(); ++c)
      EXPECT_EQ(columns[of_region[c]]->column, region.asked()[c].column);
  }
  // Column names are matched with their case, unlike region codes, which are accepted in any case.
  EXPECT_FALSE(find_characteristic_column("Forest"));
}

// The request names a_soils before basin_relief, yet region_values gives 9.4, 18.5, 22.0: the
// order is the region's, not the request's. The code " ec" also exercises the blank and the lower
// case.
TEST(ReadSite, ARequestInNumbersGivesTheRegionAndItsCharacteristicsInOrder) {
  const NamedValue others[] = {{"a_soils", 22.0}, {"basin_relief", 18.5}};
  const auto read = read_site(SiteRequest{
      .region = " ec", .drainage_area = 9.4, .characteristics = others, .station = 1485000});
  // get_if gives null when the variant holds a SiteFailure, so the assertion has to come before
  // the first use of `site`.
  const Site* site = std::get_if<Site>(&read);
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(site->region, find_region(region_code("EC")));
  EXPECT_EQ(region_values(*site), (Characteristics{9.4f, 18.5f, 22.0f}));
  EXPECT_EQ(site->station, 1485000);
  // `given` tells a value read from a slot left at its default 0, which `value` alone could not.
  EXPECT_TRUE(site->characteristics.given[column("a_soils")]);
  EXPECT_FALSE(site->characteristics.given[column("forest")]);
}

// Some rows hold two faults and so fix the order of the checks: the row naming "slope" also lacks
// land_slope, but the unknown name is told first because the names are checked before the missing
// values. Naming drainage_area among the others counts as a repeat, since the request's own field
// has already given it.
TEST(ReadSite, EachFaultOfARequestInNumbers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* region;
    // An empty optional is an area not given, which is a missing characteristic; a NaN is given
    // but not finite.
    std::optional<double> area;
    std::vector<NamedValue> others;
    std::optional<std::int64_t> station;
    SiteProblem problem;
    const char* characteristic;  // its column, or null for none
    // The failure's expected text: the region or column name as given, or the number written out,
    // so 1e39 becomes "1e+39". It is empty where there is nothing to quote, as for a missing
    // value.
    const char* text;
  } cases[] = {
      {"", 10.0, {{"land_slope", 0.1}}, {}, SiteProblem::RegionEmpty, nullptr, ""},
      {"  ", 10.0, {}, {}, SiteProblem::RegionEmpty, nullptr, ""},
      {"ZZ", 10.0, {}, {}, SiteProblem::UnknownRegion, nullptr, "ZZ"},
      {"PRU", 10.0, {}, {}, SiteProblem::UnknownRegion, nullptr, "PRU"},
      {"A", {}, {{"land_slope", 0.1}}, {}, SiteProblem::MissingCharacteristic, "drainage_area", ""},
      {"A", 10.0, {}, {}, SiteProblem::MissingCharacteristic, "land_slope", ""},
      {"A", 10.0, {{"slope", 0.1}}, {}, SiteProblem::UnknownCharacteristic, nullptr, "slope"},
      {"A",
       10.0,
       {{"land_slope", 0.1}, {"forest", 30}},
       {},
       SiteProblem::UnusedCharacteristic,
       "forest",
       "forest"},
      {"A",
       10.0,
       {{"land_slope", 0.1}, {"land_slope", 0.2}},
       {},
       SiteProblem::RepeatedCharacteristic,
       "land_slope",
       "land_slope"},
      {"A",
       10.0,
       {{"drainage_area", 5}, {"land_slope", 0.1}},
       {},
       SiteProblem::RepeatedCharacteristic,
       "drainage_area",
       "drainage_area"},
      {"A", nan, {{"land_slope", 0.1}}, {}, SiteProblem::NotFinite, "drainage_area", "nan"},
      {"A", 10.0, {{"land_slope", -HUGE_VAL}}, {}, SiteProblem::NotFinite, "land_slope", "-inf"},
      {"A",
       1e39,
       {{"land_slope", 0.1}},
       {},
       SiteProblem::BeyondSinglePrecision,
       "drainage_area",
       "1e+39"},
  };
  for (const auto& c : cases) {
    // The request only views the names and values; `cases` owns them and outlives the call.
    const auto read = read_site(SiteRequest{.region = c.region,
                                            .drainage_area = c.area,
                                            .characteristics = c.others,
                                            .station = c.station});
    const SiteFailure* failure = std::get_if<SiteFailure>(&read);
    ASSERT_NE(failure, nullptr) << c.region << " " << c.text;
    EXPECT_EQ(failure->problem, c.problem) << c.text;
    // A null characteristic is turned into an empty name on both sides, so a failure tied to no
    // column compares equal to a row that expects none.
    EXPECT_EQ(failure->characteristic ? failure->characteristic->column : "",
              c.characteristic ? c.characteristic : "")
        << c.text;
    EXPECT_EQ(failure->text, c.text);
    // Once the region is read, later failures carry it; it is null just for the two problems of
    // the region itself.
    EXPECT_EQ(failure->region != nullptr,
              c.problem != SiteProblem::RegionEmpty && c.problem != SiteProblem::UnknownRegion);
  }
}

// Cells of a table with the columns drainage_area, land_slope and forest.
struct Table {
  // One slot for each known column, starting as nullopt, which means that the table has no such
  // column.
  std::vector<std::optional<std::string_view>> cells =
      std::vector<std::optional<std::string_view>>(characteristic_columns().size());
  // A nullopt slope stands for a table without that column (NoSuchColumn), while an empty or blank
  // string is a column whose cell is empty (CellEmpty).
  Table(std::string_view area, std::optional<std::string_view> slope,
        std::optional<std::string_view> forest = "") {
    cells[column("drainage_area")] = area;
    cells[column("land_slope")] = slope;
    cells[column("forest")] = forest;
  }
};

TEST(ReadSite, TextCellsAreReadAsTheSitesFileReadsThem) {
  // "not used" is no number, yet the site is read: region A does not ask for forest, so that cell
  // is ignored. In a request in numbers the same column would be an UnusedCharacteristic.
  Table table(" 8 ", "1.2E-1", "not used");
  const auto read =
      read_site(SiteCells{.region = "a ", .characteristics = table.cells, .station = " 01606350 "});
  const Site* site = std::get_if<Site>(&read);
  ASSERT_NE(site, nullptr);
  // Region A asks for two characteristics, so the third place stays 0.
  EXPECT_EQ(region_values(*site), (Characteristics{8.0f, 0.12f, 0.0f}));
  // The blanks and the leading zero fall away: " 01606350 " is station 1606350.
  EXPECT_EQ(site->station, 1606350);
  EXPECT_FALSE(site->characteristics.given[column("forest")]);

  const auto no_station = read_site(SiteCells{.region = "A", .characteristics = table.cells});
  ASSERT_TRUE(std::holds_alternative<Site>(no_station));
  EXPECT_FALSE(std::get<Site>(no_station).station);
}

// A lone comma that would make a number as a decimal mark, as in "1,5", is told as DecimalComma;
// "1,5,0" is a number under neither mark and is NotANumber.
TEST(ReadSite, EachFaultOfTextCells) {
  const struct {
    const char* region;
    Table table;
    const char* station;
    SiteProblem problem;
    const char* characteristic;
    const char* text;
  } cases[] = {
      {"", Table("8", "0.1"), "", SiteProblem::RegionEmpty, nullptr, ""},
      {"Q", Table("8", "0.1"), "", SiteProblem::UnknownRegion, nullptr, "Q"},
      {"A", Table("8", std::nullopt), "", SiteProblem::NoSuchColumn, "land_slope", ""},
      {"A", Table("8", "  "), "", SiteProblem::CellEmpty, "land_slope", ""},
      {"A", Table("1,5", "0.1"), "", SiteProblem::DecimalComma, "drainage_area", "1,5"},
      {"A", Table("1,5,0", "0.1"), "", SiteProblem::NotANumber, "drainage_area", "1,5,0"},
      {"A", Table("8", "0.1x"), "", SiteProblem::NotANumber, "land_slope", "0.1x"},
      {"A", Table("1e40", "0.1"), "", SiteProblem::BeyondSinglePrecision, "drainage_area", "1e40"},
      {"A", Table("8", "0.1"), "12x4", SiteProblem::StationNotANumber, nullptr, "12x4"},
      // A decimal comma where the numbers have points, and the other way round.
      {"A", Table("2,275913E+00", "0.1"), "", SiteProblem::DecimalComma, "drainage_area",
       "2,275913E+00"},
      // The first fault in the region's order is the one told.
      {"A", Table("x", ""), "bad", SiteProblem::NotANumber, "drainage_area", "x"},
  };
  for (const auto& c : cases) {
    const auto read = read_site(
        SiteCells{.region = c.region, .characteristics = c.table.cells, .station = c.station});
    const SiteFailure* failure = std::get_if<SiteFailure>(&read);
    ASSERT_NE(failure, nullptr) << c.text;
    EXPECT_EQ(failure->problem, c.problem) << c.text;
    EXPECT_EQ(failure->characteristic ? failure->characteristic->column : "",
              c.characteristic ? c.characteristic : "")
        << c.text;
    EXPECT_EQ(failure->text, c.text);
  }
  // The area "8" has no decimal mark and reads under either setting, so the first fault is the
  // point in the slope "0.1". The temporary Table lives until the end of this full expression,
  // long enough for the views passed to read_site.
  const auto pointed = read_site(SiteCells{.region = "A",
                                           .characteristics = Table("8", "0.1").cells,
                                           .decimal_mark = DecimalMark::Comma});
  ASSERT_TRUE(std::holds_alternative<SiteFailure>(pointed));
  EXPECT_EQ(std::get<SiteFailure>(pointed).problem, SiteProblem::DecimalPoint);
  EXPECT_EQ(std::get<SiteFailure>(pointed).characteristic->column, "land_slope");
  // A table narrower than the columns lacks the columns past its end.
  const std::optional<std::string_view> only_area[] = {"8"};
  // The span holds index 0 alone, drainage_area, which reads as 8; land_slope at index 1 lies past
  // its end.
  const auto read = read_site(SiteCells{.region = "A", .characteristics = only_area});
  ASSERT_TRUE(std::holds_alternative<SiteFailure>(read));
  EXPECT_EQ(std::get<SiteFailure>(read).problem, SiteProblem::NoSuchColumn);
}

// The comma also works before an exponent: "1,2E-1" is 0.12.
TEST(ReadSite, DecimalCommasWhenTheTableWritesThem) {
  const Table table(" 8,5 ", "1,2E-1");
  const auto read = read_site(
      SiteCells{.region = "A", .characteristics = table.cells, .decimal_mark = DecimalMark::Comma});
  ASSERT_TRUE(std::holds_alternative<Site>(read));
  EXPECT_EQ(region_values(std::get<Site>(read)), (Characteristics{8.5f, 0.12f, 0.0f}));
}

// A station that no 32-bit station number holds is no failure: the site has
// no station, and says why.
TEST(ReadSite, AStationBeyond32BitsIsNoneOfTheStationFile) {
  const Table table("8", "0.1");
  // The second value is one below the least 32-bit number, and the last is too large even for 64
  // bits, so overflow while reading the digits must not turn into StationNotANumber.
  for (const std::string_view station : {"99999999999", "-2147483649", "123456789012345678901"}) {
    const auto read =
        read_site(SiteCells{.region = "A", .characteristics = table.cells, .station = station});
    ASSERT_TRUE(std::holds_alternative<Site>(read)) << station;
    EXPECT_FALSE(std::get<Site>(read).station) << station;
    EXPECT_TRUE(std::get<Site>(read).station_beyond_32_bits) << station;
  }
  const NamedValue slope[] = {{"land_slope", 0.1}};
  // 4294967296 is 2^32, whose low 32 bits are zero: a plain narrowing would give station 0 instead
  // of none.
  const auto read = read_site(SiteRequest{
      .region = "A", .drainage_area = 8.0, .characteristics = slope, .station = 4294967296});
  ASSERT_TRUE(std::holds_alternative<Site>(read));
  EXPECT_FALSE(std::get<Site>(read).station);
  EXPECT_TRUE(std::get<Site>(read).station_beyond_32_bits);
  // The greatest 32-bit number still fits, which fixes the upper bound as inclusive.
  const auto fits =
      read_site(SiteCells{.region = "A", .characteristics = table.cells, .station = "2147483647"});
  EXPECT_EQ(std::get<Site>(fits).station, 2147483647);
  EXPECT_FALSE(std::get<Site>(fits).station_beyond_32_bits);
}

}  // namespace
}  // namespace floodfreq::api
