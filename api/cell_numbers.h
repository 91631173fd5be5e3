// The numbers of a table's text cells: the decimal mark a table writes, a
// cell read as a characteristic's value or as a coordinate, and whether a
// cell (and a whole column) holds numbers that a typed output writes as such.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace floodfreq::api {

/// The decimal mark of a table's numbers: a point (2.5), or a comma (2,5) as
/// spreadsheets write them in many languages. With commas, a point is no
/// decimal mark at all (it may be a thousands separator there).
enum class DecimalMark : std::uint8_t { Point, Comma };

/// How a cell reads as a number.
enum class CellReading : std::uint8_t {
  Number,
  /// The cell is no number.
  NotANumber,
  /// Read with decimal points, the cell is no number, but it would be one
  /// with a decimal comma ("2,5", "2,275913E+00").
  DecimalComma,
  /// Read with decimal commas, the cell holds a decimal point ("2.5").
  DecimalPoint,
};

/// Reads the cell `cell`, without blanks around it and not empty, as a value
/// of a site: free-form (as the console dialog reads a typed answer: sign,
/// digits, a decimal mark, an exponent with E, D or Q), to the nearest
/// single-precision value, with `mark` as its decimal mark. The value may be
/// infinite when it is beyond single precision.
CellReading read_cell_real(std::string_view cell, DecimalMark mark, float& value);

/// The number of a coordinate cell (blanks around it ignored): a sign, digits,
/// `mark` and digits, an exponent with E; the nearest double. None when the
/// cell is empty, no such number, or beyond the double range.
std::optional<double> read_cell_coordinate(std::string_view cell, DecimalMark mark);

/// What a cell holds for a typed output (JSON and GeoJSON).
enum class CellKind : std::uint8_t {
  Empty,    ///< nothing but blanks
  Integer,  ///< a whole number of at most kMostIntegerDigits digits, no leading zero
  Real,     ///< a number with `mark` or an exponent, its integer part as an Integer's
  Text,     ///< anything else: words, codes with a leading zero (020700020101), long numbers
};

/// The most digits of a number's integer part that keeps it a number in a
/// typed output: a double holds every integer of 15 digits exactly, not
/// every one of 16.
inline constexpr std::size_t kMostIntegerDigits = 15;

/// What `cell` holds, blanks around it ignored; for Integer and Real, when
/// `json` is given, its JSON number text: the sign but a plus, the digits as
/// written, a point for the decimal mark, "0" before a mark that begins the
/// number, and the mark that ends it dropped (" +,5" is "0.5", "7." is "7").
CellKind cell_kind(std::string_view cell, DecimalMark mark, std::string* json = nullptr);

/// The type of a column in a typed output, from the kinds of all its cells.
enum class ColumnType : std::uint8_t {
  Text,     ///< strings: some cell is Text, or every cell is empty
  Integer,  ///< every cell that is not empty is an Integer (empty ones are null)
  Real,     ///< every cell that is not empty is a number, not all Integers
};

/// The type of a column, built up one cell at a time.
class ColumnTyping {
 public:
  void add(CellKind kind) {
    any_text_ = any_text_ || kind == CellKind::Text;
    any_integer_ = any_integer_ || kind == CellKind::Integer;
    any_real_ = any_real_ || kind == CellKind::Real;
  }
  ColumnType type() const {
    if (any_text_ || !(any_integer_ || any_real_)) return ColumnType::Text;
    return any_real_ ? ColumnType::Real : ColumnType::Integer;
  }
  /// Whether the column is a number column so far.
  bool numeric() const { return type() != ColumnType::Text; }

 private:
  bool any_text_ = false;
  bool any_integer_ = false;
  bool any_real_ = false;
};

}  // namespace floodfreq::api
