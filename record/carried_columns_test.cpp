// Unit tests of the carried columns: names beside the result fields, and
// their types and cells in a typed output.
#include "record/carried_columns.h"

#include <gtest/gtest.h>

#include "record/test_records.h"

namespace floodfreq::record {
namespace {

// Names are compared by column_key, and the expected " Line " against "line" shows that blanks and
// case do not tell them apart. "Error" meets the result "error", "input_Error" meets the column
// "input_error", and "input_input_Error" is a column too, so only a third prefix is free. The
// columns that already hold the prefix keep their names, since no result field takes them.
TEST(CarriedColumns, ANameAResultTakesGetsThePrefix) {
  const std::vector<std::string> results = {"line", "discharge", "proximity", "warnings", "error"};
  const std::vector<std::string> names = {
      "site", " Line ", "Error", "input_error", "input_input_Error", "discharge", "note"};
  EXPECT_EQ(
      carried_names(names, results),
      (std::vector<std::string>{"site", "input_ Line ", "input_input_input_Error", "input_error",
                                "input_input_Error", "input_discharge", "note"}));
  // Without result fields no name can be taken, so the list comes back unchanged.
  EXPECT_EQ(carried_names(names, {}), names);
}

TEST(CarriedColumns, TheKeyAndStationStayTextAndCharacteristicsAreReals) {
  const api::SiteColumns columns = testing::columns_of(
      {"site", "region", "drainage_area", "station", "OBJECTID", "lat", "lon", "HUC12", "forest"});
  using api::ColumnType;
  // One type for each header name, in header order. The site and the station are found as integers
  // to show that they are forced to text, while the integer drainage_area and lon must turn into
  // reals. OBJECTID stays an integer, and forest, though a characteristic, stays text because its
  // cells were not numbers.
  const std::vector<ColumnType> found = {
      ColumnType::Integer, ColumnType::Text,    ColumnType::Integer,
      ColumnType::Integer, ColumnType::Integer, ColumnType::Real,
      ColumnType::Integer, ColumnType::Text,    ColumnType::Text};
  EXPECT_EQ(carried_types(columns, found),
            (std::vector<ColumnType>{ColumnType::Text, ColumnType::Text, ColumnType::Real,
                                     ColumnType::Text, ColumnType::Integer, ColumnType::Real,
                                     ColumnType::Real, ColumnType::Text, ColumnType::Text}));
  // An empty list of found types means untyped columns: all nine are text, even the
  // characteristics.
  EXPECT_EQ(carried_types(columns, {}), std::vector<ColumnType>(9, ColumnType::Text));
}

TEST(CarriedColumns, CellsOfATypedOutput) {
  using api::ColumnType;
  using api::DecimalMark;
  // The cases take both ways through write_carried_cell: "8" and "-0" are copied as they stand,
  // while "+7", "7." and ".5" are no JSON numbers and get their text from cell_kind.
  const struct {
    std::string_view cell;
    ColumnType type;
    DecimalMark mark;
    std::string_view json;
  } cases[] = {
      {"8", ColumnType::Integer, DecimalMark::Point, "8"},
      {"8", ColumnType::Real, DecimalMark::Point, "8.0"},
      {" 0.12 ", ColumnType::Real, DecimalMark::Point, "0.12"},
      {"1E+03", ColumnType::Real, DecimalMark::Point, "1E+03"},
      {"2,5", ColumnType::Real, DecimalMark::Comma, "2.5"},
      {"", ColumnType::Real, DecimalMark::Point, "null"},
      {"n/a", ColumnType::Real, DecimalMark::Point, "\"n/a\""},  // a file changed since
      {"020700020101", ColumnType::Text, DecimalMark::Point, "\"020700020101\""},
      {"8", ColumnType::Text, DecimalMark::Point, "\"8\""},
      {"", ColumnType::Text, DecimalMark::Point, "\"\""},
      {"-0", ColumnType::Integer, DecimalMark::Point, "-0"},
      {"+7", ColumnType::Real, DecimalMark::Point, "7.0"},
      {"7.", ColumnType::Real, DecimalMark::Point, "7.0"},
      {".5", ColumnType::Real, DecimalMark::Point, "0.5"},
      {"-12.50", ColumnType::Real, DecimalMark::Point, "-12.50"},
      {"007", ColumnType::Integer, DecimalMark::Point, "\"007\""},
      {"123456789012345", ColumnType::Real, DecimalMark::Point, "123456789012345.0"},
      {"1234567890123456", ColumnType::Integer, DecimalMark::Point, "\"1234567890123456\""},
      {"1.5", ColumnType::Real, DecimalMark::Comma, "\"1.5\""},
  };
  for (const auto& c : cases) {
    std::string out;
    JsonWriter json(out);
    write_carried_cell(json, c.cell, c.type, c.mark);
    EXPECT_EQ(out, c.json) << c.cell;
  }
  // Every cell as its kind and JSON text tell (see api::cell_kind), whatever
  // its length.
  const std::string long_fraction = "3." + std::string(60, '1');
  // With 47 characters this cell is past the 40 that are copied directly, as is the 62-character
  // fraction above, so both must come out right through cell_kind.
  const std::string long_integer = "-" + std::string(15, '9') + "." + std::string(30, '0');
  for (const std::string_view cell :
       {std::string_view(long_fraction), std::string_view(long_integer), std::string_view("1.5e3"),
        std::string_view(" -3 "), std::string_view("0.0")}) {
    std::string number;
    ASSERT_NE(api::cell_kind(cell, DecimalMark::Point, &number), api::CellKind::Text) << cell;
    // The integer type is tried on fractions as well: only whole numbers in a real column gain
    // ".0", and no other digits change.
    for (const ColumnType type : {ColumnType::Integer, ColumnType::Real}) {
      std::string out;
      JsonWriter json(out);
      write_carried_cell(json, cell, type, DecimalMark::Point);
      const bool whole = number.find_first_of(".eE") == std::string::npos;
      EXPECT_EQ(out, number + (type == ColumnType::Real && whole ? ".0" : "")) << cell;
    }
  }
}

}  // namespace
}  // namespace floodfreq::record
