#include "batch/number_text.h"

#include <charconv>

#include "textio/field_format.h"

namespace floodfreq::batch {

std::string_view number_text(float value, int decimals, NumberText& room) {
  char* const field = room.data();
  format_real_field(field, value, kWidestRealField, decimals);
  std::string_view text(field, kWidestRealField);
  if (text.front() == '*') {
    // Wider than any field: such a value is a whole number (beyond 2^24), so
    // its exact decimal expansion is also its rounded one.
    const auto result =
        std::to_chars(field, field + room.size(), value, std::chars_format::fixed, decimals);
    text = std::string_view(field, static_cast<std::size_t>(result.ptr - field));
  }
  text.remove_prefix(text.find_first_not_of(' '));
  if (decimals == 0 && text.ends_with('.')) text.remove_suffix(1);
  return text;
}

}  // namespace floodfreq::batch
