// The names of the flat fields of each return period.
#include "record/fields.h"

#include <algorithm>
#include <charconv>

namespace floodfreq::record {

std::string return_period_label(float years) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, years);
  std::string label(text, result.ptr);
  std::replace(label.begin(), label.end(), '.', '_');
  return label;
}

std::string discharge_field(float years) {
  return std::string(1, 'q').append(return_period_label(years));
}

std::string bound_field(float years, std::string_view percent, bool upper) {
  return discharge_field(years).append(upper ? "_hi" : "_lo").append(percent);
}

}  // namespace floodfreq::record
