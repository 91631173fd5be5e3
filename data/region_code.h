// Region codes: two characters, compared as they stand.
#pragma once

#include <array>
#include <string_view>

namespace floodfreq {

/// A region code: exactly two characters, compared as they stand ("A ", "B ",
/// "PR", "PU", "WC", "EC").
using RegionCode = std::array<char, 2>;

/// The code of the two characters of `text` (a blank where `text` is shorter).
constexpr RegionCode region_code(std::string_view text) {
  return {text.size() > 0 ? text[0] : ' ', text.size() > 1 ? text[1] : ' '};
}

inline std::string_view as_text(const RegionCode& code) {
  return {code.data(), code.size()};
}

}  // namespace floodfreq
