// The text of a record's number, formatted as the report's field.
#include "record/number_text.h"

#include <cmath>

namespace floodfreq::record {

std::string_view number_text(float value, int decimals, NumberText& room) {
  const char* const end = write_number_text(room.data(), value, decimals);
  return {room.data(), static_cast<std::size_t>(end - room.data())};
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
