/*
 * Changes letter case on a copy by the ASCII ranges alone, so digits, punctuation and the bytes of
 * accented UTF-8 letters pass through unchanged, and writes floats as text.
 */
#include "batch/common/text_cells.h"

#include <charconv>

namespace floodfreq::batch {

std::string lower_case(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string upper_case(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string shortest_text(float value) {
  char text[32];
  // No terminating null is written, so the end pointer sets the length.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace floodfreq::batch
