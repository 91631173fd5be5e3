// Unit tests of a table's cells read as numbers, with either decimal mark, and
// of the kinds of cells and columns of a typed output.
#include "api/cell_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace floodfreq::api {
namespace {

// A row whose reading is not Number holds 0.0f only to fill its last field. With a decimal comma,
// "1.234,5" fails although its comma is the right mark: a cell with a point in it is tried as it
// stands, never with its comma replaced, and the comma left in it makes that read fail. "2.5"
// passes the same read and so comes back as DecimalPoint.
TEST(CellNumbers, ReadAsAValueWithEitherDecimalMark) {
  const struct {
    std::string_view cell;
    DecimalMark mark;
    CellReading reading;
    float value;
  } cases[] = {
      {"2.5", DecimalMark::Point, CellReading::Number, 2.5f},
      {"1.2E-1", DecimalMark::Point, CellReading::Number, 0.12f},
      {"1D2", DecimalMark::Point, CellReading::Number, 100.0f},
      {"2,5", DecimalMark::Point, CellReading::DecimalComma, 0.0f},
      {"2,275913E+00", DecimalMark::Point, CellReading::DecimalComma, 0.0f},
      {"1,2,3", DecimalMark::Point, CellReading::NotANumber, 0.0f},
      {"ten", DecimalMark::Point, CellReading::NotANumber, 0.0f},
      {"2,5", DecimalMark::Comma, CellReading::Number, 2.5f},
      {"2,275913E+00", DecimalMark::Comma, CellReading::Number, 2.275913f},
      {"-,5", DecimalMark::Comma, CellReading::Number, -0.5f},
      {"12", DecimalMark::Comma, CellReading::Number, 12.0f},
      {"2.5", DecimalMark::Comma, CellReading::DecimalPoint, 0.0f},
      {"1.234,5", DecimalMark::Comma, CellReading::NotANumber, 0.0f},
      {"2,5,1", DecimalMark::Comma, CellReading::NotANumber, 0.0f},
      {"2,5x", DecimalMark::Comma, CellReading::NotANumber, 0.0f},
  };
  // The value is compared only after a Number, because on the other readings the caller has no use
  // for it and read_cell_real often parses into a variable of its own. The comparison is exact, so
  // the cell has to give the same float as the literal in the table.
  for (const auto& c : cases) {
    float value = 0.0f;
    EXPECT_EQ(read_cell_real(c.cell, c.mark, value), c.reading) << c.cell;
    if (c.reading == CellReading::Number) {
      EXPECT_EQ(value, c.value) << c.cell;
    }
  }
}

// The leading plus needs its own case, since std::from_chars takes none and the cell is read only
// because json_text leaves the plus out.
TEST(CellNumbers, Coordinates) {
  EXPECT_EQ(read_cell_coordinate(" -78.7634 ", DecimalMark::Point), -78.7634);
  EXPECT_EQ(read_cell_coordinate("+39.6512", DecimalMark::Point), 39.6512);
  EXPECT_EQ(read_cell_coordinate("-78,7634", DecimalMark::Comma), -78.7634);
  EXPECT_EQ(read_cell_coordinate("4.5e5", DecimalMark::Point), 450000.0);
  // These cells fail at different steps. "", "inf", "nan" and "-" have no digit where one is
  // needed, "39,6512" and "39.6N" have characters left over after the number, and "1e999" is well
  // formed but beyond what std::from_chars can put in a double.
  for (const std::string_view cell : {"", "39,6512", "inf", "nan", "1e999", "39.6N", "-"}) {
    EXPECT_FALSE(read_cell_coordinate(cell, DecimalMark::Point)) << cell;
  }
  // With a comma as the mark, the digits end at the point after "39", and the unread rest makes
  // the cell no number.
  EXPECT_FALSE(read_cell_coordinate("39.6512", DecimalMark::Comma));
}

// The expected JSON text is the cell's own digits, not a double printed again, which is why
// "-78.763400000000004" and "1E+03" come back unchanged. "7." stays a Real although its text is
// "7", because the mark alone decides that.
TEST(CellNumbers, KindsForATypedOutput) {
  const struct {
    std::string_view cell;
    DecimalMark mark;
    CellKind kind;
    std::string_view json;
  } cases[] = {
      {"", DecimalMark::Point, CellKind::Empty, ""},
      {"  ", DecimalMark::Point, CellKind::Empty, ""},
      {"8", DecimalMark::Point, CellKind::Integer, "8"},
      {" -12 ", DecimalMark::Point, CellKind::Integer, "-12"},
      {"+7", DecimalMark::Point, CellKind::Integer, "7"},
      {"0", DecimalMark::Point, CellKind::Integer, "0"},
      {"123456789012345", DecimalMark::Point, CellKind::Integer, "123456789012345"},
      {"0.12", DecimalMark::Point, CellKind::Real, "0.12"},
      {".5", DecimalMark::Point, CellKind::Real, "0.5"},
      {"7.", DecimalMark::Point, CellKind::Real, "7"},
      {"-78.763400000000004", DecimalMark::Point, CellKind::Real, "-78.763400000000004"},
      {"1E+03", DecimalMark::Point, CellKind::Real, "1E+03"},
      {"2,5", DecimalMark::Comma, CellKind::Real, "2.5"},
      {"+,5", DecimalMark::Comma, CellKind::Real, "0.5"},
      // Codes, identifiers and words stay text.
      {"020700020101", DecimalMark::Point, CellKind::Text, ""},
      {"01606350", DecimalMark::Point, CellKind::Text, ""},
      {"00.5", DecimalMark::Point, CellKind::Text, ""},
      {"1234567890123456", DecimalMark::Point, CellKind::Text, ""},
      {"2,5", DecimalMark::Point, CellKind::Text, ""},
      {"2.5", DecimalMark::Comma, CellKind::Text, ""},
      {"1D2", DecimalMark::Point, CellKind::Text, ""},
      {"1e999", DecimalMark::Point, CellKind::Text, ""},
      {"NaN", DecimalMark::Point, CellKind::Text, ""},
      {"MD-0412", DecimalMark::Point, CellKind::Text, ""},
      {"-", DecimalMark::Point, CellKind::Text, ""},
      {"1e", DecimalMark::Point, CellKind::Text, ""},
  };
  for (const auto& c : cases) {
    // A new string for each case lets the table expect "" for Empty and Text, as cell_kind leaves
    // `json` untouched for both.
    std::string json;
    EXPECT_EQ(cell_kind(c.cell, c.mark, &json), c.kind) << c.cell;
    EXPECT_EQ(json, c.json) << c.cell;
    // Without the JSON text asked for, the same kind.
    EXPECT_EQ(cell_kind(c.cell, c.mark), c.kind) << c.cell;
  }
  // A fraction of many digits is a number while a double holds it.
  const std::string tiny = "0." + std::string(300, '0') + "1";
  // This fraction has 251 digits, within the 256 that cell_kind accepts without reading the
  // number. The 301 digits of `tiny` are over that limit, so it is read, and its value of 1e-301
  // still fits a double.
  const std::string small = "0." + std::string(250, '0') + "1";
  const std::string beyond = "0." + std::string(400, '0') + "1";
  for (const std::string* cell : {&tiny, &small}) {
    std::string json;
    EXPECT_EQ(cell_kind(*cell, DecimalMark::Point, &json), CellKind::Real);
    EXPECT_EQ(json, *cell);
    EXPECT_EQ(cell_kind(*cell, DecimalMark::Point), CellKind::Real);
  }
  // Its 401 digits make it 1e-401, below the smallest double above zero (about 4.9e-324), so the
  // read fails and the cell is text.
  EXPECT_EQ(cell_kind(beyond, DecimalMark::Point), CellKind::Text);
  // An exponent has the number read however few its digits are.
  EXPECT_EQ(cell_kind("1e-400", DecimalMark::Point), CellKind::Text);
}

// ColumnTyping only sets flags, so the order of the cells does not matter: one Text outweighs the
// numbers, one Real outweighs the Integers, and Empty sets no flag.
TEST(CellNumbers, AColumnIsANumberColumnWhenEveryCellIs) {
  const auto type_of = [](std::initializer_list<CellKind> kinds) {
    ColumnTyping typing;
    for (const CellKind kind : kinds)
      typing.add(kind);
    return typing.type();
  };
  EXPECT_EQ(type_of({CellKind::Integer, CellKind::Empty, CellKind::Integer}), ColumnType::Integer);
  EXPECT_EQ(type_of({CellKind::Integer, CellKind::Real}), ColumnType::Real);
  EXPECT_EQ(type_of({CellKind::Integer, CellKind::Text, CellKind::Real}), ColumnType::Text);
  EXPECT_EQ(type_of({CellKind::Empty, CellKind::Empty}), ColumnType::Text);
  // A column without cells sets no flag either, so it gets the same type as one of empty cells.
  EXPECT_EQ(type_of({}), ColumnType::Text);
}

}  // namespace
}  // namespace floodfreq::api
