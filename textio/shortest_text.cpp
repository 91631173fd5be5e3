// The shortest text of a single-precision value.
#include "textio/shortest_text.h"

#include <charconv>

namespace floodfreq {

std::string shortest_text(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace floodfreq
