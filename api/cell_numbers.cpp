// Reading a table's text cells as numbers, with either decimal mark.
#include "api/cell_numbers.h"

#include <charconv>
#include <cmath>

#include "textio/free_number.h"
#include "textio/trim.h"

namespace floodfreq::api {
namespace {

constexpr std::size_t kMostCellText = 64;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// `cell` with its one comma made a point; none when it has no comma, more
// than one, or is too long to be a number.
std::optional<std::string> with_point_for_comma(std::string_view cell) {
  const std::size_t comma = cell.find(',');
  if (comma == std::string_view::npos || cell.find(',', comma + 1) != std::string_view::npos ||
      cell.size() > kMostCellText) {
    return std::nullopt;
  }
  std::string text(cell);
  text[comma] = '.';
  return text;
}

// The pieces of a number cell: [sign] digits [mark digits] [e [sign] digits].
struct NumberPieces {
  std::string_view sign;
  std::string_view integer;
  bool mark = false;
  std::string_view fraction;
  std::string_view exponent;  // the letter, its sign and digits
};

// Takes `cell` apart as a number with `mark` as its decimal mark; none when it
// is no such number.
std::optional<NumberPieces> number_pieces(std::string_view cell, char mark) {
  NumberPieces pieces;
  std::size_t at = 0;
  const auto digits = [&] {
    const std::size_t from = at;
    while (at < cell.size() && is_digit(cell[at]))
      ++at;
    return cell.substr(from, at - from);
  };
  if (at < cell.size() && (cell[at] == '+' || cell[at] == '-')) pieces.sign = cell.substr(at++, 1);
  pieces.integer = digits();
  if (at < cell.size() && cell[at] == mark) {
    pieces.mark = true;
    ++at;
    pieces.fraction = digits();
  }
  if (pieces.integer.empty() && pieces.fraction.empty()) return std::nullopt;
  if (at < cell.size() && (cell[at] == 'e' || cell[at] == 'E')) {
    const std::size_t from = at++;
    if (at < cell.size() && (cell[at] == '+' || cell[at] == '-')) ++at;
    if (digits().empty()) return std::nullopt;
    pieces.exponent = cell.substr(from, at - from);
  }
  if (at != cell.size()) return std::nullopt;
  return pieces;
}

std::string json_text(const NumberPieces& pieces) {
  std::string text;
  if (pieces.sign == "-") text += '-';
  text += pieces.integer.empty() ? std::string_view("0") : pieces.integer;
  if (!pieces.fraction.empty()) {
    text += '.';
    text += pieces.fraction;
  }
  text += pieces.exponent;
  return text;
}

}  // namespace

CellReading read_cell_real(std::string_view cell, DecimalMark mark, float& value) {
  if (mark == DecimalMark::Point) {
    if (parse_free_real(cell, value)) return CellReading::Number;
    const auto pointed = with_point_for_comma(cell);
    float ignored = 0.0f;
    if (pointed && parse_free_real(*pointed, ignored)) return CellReading::DecimalComma;
    return CellReading::NotANumber;
  }
  if (cell.find('.') != std::string_view::npos) {
    float ignored = 0.0f;
    return parse_free_real(cell, ignored) ? CellReading::DecimalPoint : CellReading::NotANumber;
  }
  if (cell.find(',') == std::string_view::npos) {
    return parse_free_real(cell, value) ? CellReading::Number : CellReading::NotANumber;
  }
  const auto pointed = with_point_for_comma(cell);
  if (pointed && parse_free_real(*pointed, value)) return CellReading::Number;
  return CellReading::NotANumber;
}

std::optional<double> read_cell_coordinate(std::string_view cell, DecimalMark mark) {
  cell = trim_blanks(cell);
  const auto pieces = number_pieces(cell, mark == DecimalMark::Comma ? ',' : '.');
  if (!pieces) return std::nullopt;
  const std::string text = json_text(*pieces);
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

CellKind cell_kind(std::string_view cell, DecimalMark mark, std::string* json) {
  cell = trim_blanks(cell);
  if (cell.empty()) return CellKind::Empty;
  const auto pieces = number_pieces(cell, mark == DecimalMark::Comma ? ',' : '.');
  if (!pieces) return CellKind::Text;
  const std::string_view integer = pieces->integer;
  if (integer.size() > kMostIntegerDigits || (integer.size() > 1 && integer[0] == '0')) {
    return CellKind::Text;
  }
  const bool real = pieces->mark || !pieces->exponent.empty();
  // A number a double cannot hold is no number of a typed output. Without an
  // exponent, a number of at most kMostIntegerDigits integer digits and not
  // too long a fraction is well inside the doubles' range; others are read to
  // tell.
  constexpr std::size_t kFractionAlwaysHeld = 256;
  const bool looked_at = !pieces->exponent.empty() || pieces->fraction.size() > kFractionAlwaysHeld;
  if (json == nullptr && !looked_at) return real ? CellKind::Real : CellKind::Integer;
  const std::string text = json_text(*pieces);
  if (looked_at) {
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value)) return CellKind::Text;
  }
  if (json != nullptr) *json = text;
  return real ? CellKind::Real : CellKind::Integer;
}

}  // namespace floodfreq::api
