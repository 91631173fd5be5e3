// Unit tests of the site columns and of reading each region's site from a record.
#include "batch/input/site_record.h"

#include <gtest/gtest.h>

#include "batch/common/batch_failure.h"
#include "batch/input/csv_reader.h"
#include "record/codes.h"

namespace floodfreq::batch {
namespace {

using api::characteristic_columns;
using api::region_characteristic_columns;

// Parses the text as a file of its own and then overwrites the line the reader counted: 2 stands
// for the first site below a header, and header texts pass 1, which is the line their failure
// messages name.
CsvRecord record_of(std::string_view text, std::int64_t line = 2) {
  TextSource source(text);
  CsvReader reader(source);
  CsvRecord record;
  reader.next(record);
  record.line = line;
  return record;
}

// The twelve columns that site_of reads by, in a deliberately mixed order, so that a reading by
// the table's order instead of the header's would pick wrong cells. Counted from 0, site is 2,
// drainage_area 4, region 5, land_slope 7 and comment 11. Built once and shared by the tests.
const SiteColumns& every_column() {
  static const SiteColumns columns = site_columns_of(record_of(
      "station,a_soils,site,d_soils,drainage_area,region,forest,land_slope,impervious_area,"
      "limestone,basin_relief,comment",
      1));
  return columns;
}

// Why a row has no site, in the words of its record; empty when it has one.
std::string error_of(const SiteRow& row) {
  // A row with a site must return here, because std::get of the failure would throw for it.
  if (row.ok()) return {};
  return record::site_failure_text(std::get<api::SiteFailure>(row.site));
}

// The characteristics of a row's site, in its region's order.
Characteristics values_of(const SiteRow& row) {
  // Only for a row whose ok() holds: std::get throws on a row that carries a failure, which is why
  // the tests assert ok() first.
  return api::region_values(std::get<api::Site>(row.site));
}

std::optional<std::int32_t> station_of(const SiteRow& row) {
  return std::get<api::Site>(row.site).station;
}

// A record of the header above: the cells in its order.
SiteRow site_of(std::string_view cells) {
  return read_site(record_of(cells), every_column());
}

// The blanks around Drainage_Area and the capitals of SITE must not hide a column. The indexes of
// `characteristic` follow the characteristic table, so 0 is drainage_area (field 0) and 1 is
// land_slope (field 4). The unknown x takes no part in the sites but still counts towards the five
// fields.
TEST(SiteColumns, FindsKnownColumnsInAnyOrderAndCase) {
  const SiteColumns columns =
      site_columns_of(record_of(" Drainage_Area ,x,SITE,Region,Land_slope", 1));
  EXPECT_EQ(columns.site, 2u);
  EXPECT_EQ(columns.region, 3u);
  EXPECT_EQ(columns.characteristic[0], 0u);
  EXPECT_EQ(columns.characteristic[1], 4u);
  EXPECT_FALSE(columns.station.has_value());
  EXPECT_FALSE(columns.characteristic[2].has_value());
  EXPECT_EQ(columns.field_count, 5u);
}

// A pair counts only when the header holds both of its names: latitude beside lon gives no
// coordinates at all. With x and y, y is the latitude, so the expected fields are 4 and then 3.
TEST(SiteColumns, NamesAsTypedAndCoordinates) {
  const struct {
    std::string_view header;
    std::optional<std::size_t> latitude, longitude;
  } cases[] = {
      {"site,region,drainage_area,LAT,Lon", 3, 4},
      {"Longitude,site,region,drainage_area, latitude ", 4, 0},
      {"site,region,drainage_area,lat,lon,latitude,longitude", 5, 6},  // the long names first
      {"site,region,drainage_area,latitude,lon", std::nullopt, std::nullopt},
      {"site,region,drainage_area,x,y", 4, 3},
      {"site,region,drainage_area,x", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const SiteColumns columns = site_columns_of(record_of(c.header, 1));
    EXPECT_EQ(columns.latitude, c.latitude) << c.header;
    EXPECT_EQ(columns.longitude, c.longitude) << c.header;
  }
  // Names that are no misspelling: short ones two edits from "site", and others.
  const SiteColumns columns = site_columns_of(
      record_of(" Site ,region,drainage_area,state,date,note,HUC_12,reach code,", 1));
  // Blanks are trimmed but the case stays as typed, and the comma at the end of the header makes a
  // ninth column with an empty name.
  EXPECT_EQ(columns.names, (std::vector<std::string>{"Site", "region", "drainage_area", "state",
                                                     "date", "note", "HUC_12", "reach code", ""}));
}

// Names that JSON writes apart are columns of their own, whatever bytes they
// hold: accented letters are not folded, and one invalid byte is not two.
TEST(SiteColumns, NamesThatStayApartInJson) {
  // Case is folded for plain letters only, so the names ending in C3 A9 and C3 89 (small and
  // capital e with acute) differ. Each stray FF byte becomes a replacement character of its own,
  // so one and two of them differ as well.
  const SiteColumns columns = site_columns_of(
      record_of("site,region,drainage_area,caf\xC3\xA9,cafe,CAF\xC3\x89,n\xFF,n\xFF\xFF", 1));
  EXPECT_EQ(columns.names.size(), 8u);
}

// Messages number the columns from 1, while SiteColumns counts them from 0. A duplicate is quoted
// with its blanks (" NOTE "), a misspelling without them ("Regoin"), and bytes that are not UTF-8
// are written as escapes. In the pair Note and note, the cut-off sequence E2 82 turns into one
// replacement character, which equals the EF BF BD typed in the other name once case is ignored.
TEST(SiteColumns, HeaderFailures) {
  const struct {
    std::string_view header;
    std::string message;
  } cases[] = {
      {"site,drainage_area", "line 1: the header has no column region"},
      {"site,region,land_slope", "line 1: the header has no column drainage_area"},
      {"site,region,drainage_area,SITE",
       "line 1: columns 1 (\"site\") and 4 (\"SITE\") have the same name; give each column a name "
       "of its own"},
      {"site,region,drainage_area,forest,forest",
       "line 1: columns 4 (\"forest\") and 5 (\"forest\") have the same name; give each column a "
       "name of its own"},
      {"site,region,drainage_area,Statoin",
       "line 1: unknown column \"Statoin\" (did you mean \"station\"?)"},
      {"site, Regoin ,drainage_area",
       "line 1: unknown column \"Regoin\" (did you mean \"region\"?)"},
      {"site,region,drainage_area,note, NOTE ",
       "line 1: columns 4 (\"note\") and 5 (\" NOTE \") have the same name; give each column a "
       "name of its own"},
      {"site,region,drainage_area,,",
       "line 1: columns 4 (\"\") and 5 (\"\") have the same name; give each column a name of its "
       "own"},
      // Names that differ only in bytes that are not UTF-8, which JSON keys
      // would write alike, or in a replacement character as typed.
      {"site,region,drainage_area,n\xFF,n\xFE",
       "line 1: columns 4 (\"n\\xFF\") and 5 (\"n\\xFE\") have the same name once their bytes "
       "that are not UTF-8 are replaced; give each column a name of its own"},
      {"site,region,drainage_area,Note\xE2\x82,note\xEF\xBF\xBD",
       "line 1: columns 4 (\"Note\\xE2\\x82\") and 5 (\"note\xEF\xBF\xBD\") have the same name "
       "once their bytes that are not UTF-8 are replaced; give each column a name of its own"},
      {"site,\"region\"x,drainage_area",
       "line 1: the header is malformed: text after the closing quote of field 2"},
  };
  for (const auto& c : cases) {
    try {
      // The columns are thrown away, as only the exception matters. A header that is accepted
      // reaches ADD_FAILURE, and the loop goes on to the other cases.
      site_columns_of(record_of(c.header, 1));
      ADD_FAILURE() << c.header;
    } catch (const BatchFailure& failure) {
      EXPECT_EQ(failure.message, c.message);
    }
  }
}

// The order of this list is what the indexes in SiteColumns::characteristic mean, so adding or
// moving a characteristic changes the expectations of the tests that use those indexes.
TEST(SiteColumns, EachCharacteristicOfTheRegionTableIsOneColumn) {
  std::vector<std::string_view> names;
  for (const Characteristic* column : characteristic_columns())
    names.push_back(column->column);
  EXPECT_EQ(names, (std::vector<std::string_view>{"drainage_area", "land_slope", "limestone",
                                                  "basin_relief", "forest", "impervious_area",
                                                  "d_soils", "a_soils"}));
  for (const RegionDefinition& region : kRegions) {
    const auto columns = region_characteristic_columns(region);
    // An assertion rather than an expectation, because the loop below indexes both lists with the
    // same c and would run past the shorter one.
    ASSERT_EQ(columns.size(), region.asked().size()) << as_text(region.code);
    EXPECT_EQ(columns[0], 0u) << "the drainage area comes first";
    for (std::size_t c = 0; c < columns.size(); ++c) {
      // The c-th index must lead to the c-th characteristic the region asks for; otherwise a value
      // would be stored under another characteristic's place.
      EXPECT_EQ(characteristic_columns()[columns[c]]->column, region.asked()[c].column);
    }
  }
}

// The expected values stand in the region's own order, not the header's: for EC they are
// drainage_area 1.2e1 = 12, basin_relief 1D2 = 100 (D marks an exponent as E does) and a_soils 99.
// Regions that ask for two leave the third at 0. A station loses its leading zero (01589000 gives
// 1589000) and its fraction (1485000.7 gives 1485000). The 0 in the WC case is a value, unlike an
// empty cell.
TEST(ReadSite, ReadsEachRegionsCharacteristicsAsTheConsoleDoes) {
  // station,a_soils,site,d_soils,drainage_area,region,forest,land_slope,
  // impervious_area,limestone,basin_relief,comment
  const struct {
    std::string_view cells;
    const char* code;
    Characteristics characteristics;
    std::optional<std::int32_t> station;
  } cases[] = {
      {"01589000,,s,,10,a,,0.1,,,,any text", "A ", {10.0f, 0.1f, 0.0f}, 1589000},
      {",,s,,0.11,B,,,,100,500,", "B ", {0.11f, 100.0f, 500.0f}, std::nullopt},
      {",,s,, 258.07 ,pR,75.3,,,,,", "PR", {258.07f, 75.3f, 0.0f}, std::nullopt},
      {"1585500,,s,,6,pu,,,10,,,", "PU", {6.0f, 10.0f, 0.0f}, 1585500},
      {",,s,2.4,35,Wc,,,0,,,", "WC", {35.0f, 0.0f, 2.4f}, std::nullopt},
      {"1485000.7,99,s,,1.2e1,ec,,,,,1D2,", "EC", {12.0f, 100.0f, 99.0f}, 1485000},
  };
  for (const auto& c : cases) {
    const SiteRow site = site_of(c.cells);
    // Ends the test when there is no site, because region(), values_of and station_of below need
    // one.
    ASSERT_TRUE(site.ok()) << c.cells << ": " << error_of(site);
    // Region codes are two characters wide, so the one-letter regions are written with a blank
    // after them ("A ").
    EXPECT_EQ(site.region()->code, region_code(c.code)) << c.cells;
    EXPECT_EQ(values_of(site), c.characteristics) << c.cells;
    EXPECT_EQ(station_of(site), c.station) << c.cells;
    EXPECT_EQ(site.id, "s");
    EXPECT_EQ(site.line, 2);
  }
}

// Region A reads only drainage_area 8 and land_slope 0.12. The n/a under d_soils and the - under
// limestone would fail as numbers, so a site that is ok shows that they were never parsed, while
// `inputs` still keeps them as typed.
TEST(ReadSite, IgnoresCellsOfCharacteristicsItsRegionDoesNotUse) {
  // station,a_soils,site,d_soils,drainage_area,region,forest,land_slope,
  // impervious_area,limestone,basin_relief,comment: every cell filled, as a GIS
  // exports them, even with text that is no number.
  const SiteRow site = site_of("01606350,12,s,n/a,8,a,30,0.12,4,-,800,c");
  ASSERT_TRUE(site.ok()) << error_of(site);
  EXPECT_EQ(values_of(site), (Characteristics{8.0f, 0.12f, 0.0f}));
  EXPECT_EQ(station_of(site), 1606350);
  EXPECT_EQ(site.station_text, "01606350");
  EXPECT_EQ(site.inputs.size(), 12u);
  EXPECT_EQ(site.inputs[9], "-");
}

// Each case expects a single reason, which also fixes the order of the checks. A=60+B=30 leaves
// limestone empty too, yet the sum of its shares is reported, so the shares are judged before the
// characteristics. 1e39 is a well-formed number but exceeds the largest float, about 3.4e38. The
// cell 1,5 is quoted so that its comma does not split it into two fields.
TEST(ReadSite, ErrorsSayWhy) {
  const struct {
    std::string_view cells;
    std::string error;
  } cases[] = {
      {",,s,,10,a,,0.1", "8 fields where the header has 12"},
      {",,s,,10,a,,0.1,,,,,", "13 fields where the header has 12"},
      {",,s,,10,,,0.1,,,,", "the region is empty"},
      {",,s,,10,APU,,0.1,,,,", "unknown region \"APU\" (expected A, B, PR, PU, WC or EC)"},
      {",,s,,10,P,,0.1,,,,", "unknown region \"P\" (expected A, B, PR, PU, WC or EC)"},
      // A basin across regions needs what each of its regions asks for.
      {",,s,,10,A=60+B=40,,0.1,,,,", "limestone is empty; region B needs it"},
      {",,s,,10,A=60+B=30,,0.1,,,,",
       "the shares \"A=60+B=30\" sum to 90, neither 100 percent nor 1"},
      {",,s,,10,A=60+Q=40,,0.1,,,,", "unknown region \"Q\" (expected A, B, PR, PU, WC or EC)"},
      {",,s,,,a,,0.1,,,,", "drainage_area is empty; region A needs it"},
      {",,s,,10,a,,,,,,", "land_slope is empty; region A needs it"},
      {",,s,,ten,a,,0.1,,,,", "drainage_area \"ten\" is not a number"},
      {",,s,,\"1,5\",a,,0.1,,,,",
       "drainage_area \"1,5\" is not a number with a decimal point (decimal commas are read only "
       "when asked for)"},
      {",,s,,10 5,a,,0.1,,,,", "drainage_area \"10 5\" is not a number"},
      {",,s,,1e39,a,,0.1,,,,", "drainage_area 1e39 is beyond single precision"},
      {"12x4,,s,,10,a,,0.1,,,,", "station \"12x4\" is not a station number"},
      {",,\"s\"x,,10,a,,0.1,,,,", "text after the closing quote of field 3"},
  };
  for (const auto& c : cases) {
    const SiteRow site = site_of(c.cells);
    EXPECT_EQ(error_of(site), c.error) << c.cells;
  }
}

// A header may lack characteristic columns, because a file may hold no site that needs them. Only
// a site whose region asks for one fails. WC also uses d_soils, which is missing here too, but the
// message names the first gap in the region's order.
TEST(ReadSite, ARegionWhoseColumnIsMissingFromTheHeader) {
  const SiteColumns columns = site_columns_of(record_of("site,region,drainage_area", 1));
  EXPECT_EQ(error_of(read_site(record_of("s,wc,10"), columns)),
            "region WC needs impervious_area, and the header has no such column");
  EXPECT_TRUE(error_of(read_site(record_of("s,pr,10"), columns)).find("forest") !=
              std::string::npos);
  // A region's gate is the façade's estimate to apply, not the reading's.
  const SiteColumns urban =
      site_columns_of(record_of("site,region,drainage_area,impervious_area", 1));
  // 9.99 percent lies just below the 10 that region PU requires, and the row must still come back
  // with a site.
  EXPECT_TRUE(read_site(record_of("s,pu,5,9.99"), urban).ok());
}

// A near miss of a characteristic the header lacks is a column of its own; a
// site whose region needs the characteristic names it in its error.
TEST(ReadSite, ANearMissOfACharacteristicFailsOnlyTheSitesThatNeedIt) {
  // land_slop is one letter short of land_slope, and the header is accepted all the same. The hint
  // appears only where the missing characteristic resembles that name: region A gets it, while
  // region PU, which lacks impervious_area, does not.
  const SiteColumns columns = site_columns_of(record_of("site,region,drainage_area,land_slop", 1));
  EXPECT_EQ(error_of(read_site(record_of("s,a,10,0.1"), columns)),
            "region A needs land_slope, and the header has no such column (is \"land_slop\" "
            "meant? it is read as a column of its own)");
  EXPECT_EQ(error_of(read_site(record_of("s,pu,10,0.1"), columns)),
            "region PU needs impervious_area, and the header has no such column");
}

// The record has 11 fields against the header's 12, so it fails on its count, yet the site can
// still be identified in the output. The comma inside the quoted name separates nothing, and one
// empty field is added at the end of `inputs`.
TEST(ReadSite, KeepsTheIdentifierAndRegionOfAnErrorRecord) {
  const SiteRow site = site_of("0123,,\"Main St, bridge\",,0,a,,0.1,,,");
  EXPECT_EQ(site.id, "Main St, bridge");
  EXPECT_EQ(site.region_text, "a");
  EXPECT_EQ(site.station_text, "0123");
  EXPECT_FALSE(site.ok());
  // The inputs have one field for each column of the header.
  EXPECT_EQ(site.inputs, (std::vector<std::string>{"0123", "", "Main St, bridge", "", "0", "a", "",
                                                   "0.1", "", "", "", ""}));
  // The opposite case: of 13 fields the last is dropped, so `inputs` keeps the header's width.
  EXPECT_EQ(site_of("1,2,3,4,5,6,7,8,9,10,11,12,13").inputs.size(), 12u);
}

}  // namespace
}  // namespace floodfreq::batch
