// Changes of case of ASCII letters.
#include "textio/letter_case.h"

namespace floodfreq {

// Works on a copy, byte by byte. Bytes outside A to Z, digits and UTF-8 sequences included, pass
// through unchanged, so the length stays the same.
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

}  // namespace floodfreq
