// Lists for people: "A, B or C".
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace floodfreq {

/// `items` as a list for people: joined by ", ", and by `last_separator`
/// before the last ("A, B or C" for " or ").
std::string listing(std::span<const std::string> items, std::string_view last_separator);

}  // namespace floodfreq
