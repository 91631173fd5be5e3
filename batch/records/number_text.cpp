#include "batch/records/number_text.h"

#include <charconv>
#include <cstring>

#include "textio/field_format.h"

namespace floodfreq::batch {
namespace {

constexpr int kNarrowWidth = 12;

}  // namespace

std::string_view number_text(float value, int decimals, NumberText& room) {
  char* const field = room.data();
  // Most values fit the narrow field, which leaves fewer blanks to pass over.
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
  // Blanks are passed over eight at a time while the field has that many.
  constexpr std::string_view kEightBlanks = "        ";
  std::size_t first = 0;
  while (first + kEightBlanks.size() < text.size() &&
         std::memcmp(text.data() + first, kEightBlanks.data(), kEightBlanks.size()) == 0) {
    first += kEightBlanks.size();
  }
  while (text[first] == ' ')
    ++first;
  text.remove_prefix(first);
  if (decimals == 0 && text.back() == '.') text.remove_suffix(1);
  return text;
}

}  // namespace floodfreq::batch
