// The text of a record's number, formatted as the report's field.
#include "record/number_text.h"

#include <charconv>
#include <cmath>

#include "textio/field_format.h"

namespace floodfreq::record {
namespace {

// Wide enough for nearly every value a record holds; formatting a field costs
// time in proportion to its width, so the widest field is only the fallback.
constexpr int kNarrowWidth = 12;

}  // namespace

std::string_view number_text(float value, int decimals, NumberText& room) {
  char* const field = room.data();
  int width = kNarrowWidth;
  format_real_field(field, value, width, decimals);
  if (field[0] == '*') {
    width = kWidestRealField;
    format_real_field(field, value, width, decimals);
  }
  std::string_view text(field, static_cast<std::size_t>(width));
  if (field[0] == '*') {
    // Wider than any field: such a value is a whole number (beyond 2^24), so
    // its exact decimal expansion is also its rounded one.
    const auto result =
        std::to_chars(field, field + room.size(), value, std::chars_format::fixed, decimals);
    text = std::string_view(field, static_cast<std::size_t>(result.ptr - field));
  }
  text.remove_prefix(text.find_first_not_of(' '));
  if (decimals == 0 && text.back() == '.') text.remove_suffix(1);
  return text;
}

double number_value(float value, int decimals) {
  static constexpr double kScale[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
  const double scale = kScale[decimals];
  // A float has 24 significant bits and 10^4 takes 14: the product is exact
  // in double, its rounding half away from zero is the field's, and the
  // quotient, correctly rounded, the double nearest to the decimal text.
  const double rounded = std::round(static_cast<double>(value) * scale);
  // A value that rounds to zero shows no sign.
  if (rounded == 0.0) return 0.0;
  return rounded / scale;
}

}  // namespace floodfreq::record
