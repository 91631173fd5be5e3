// Trimming blanks and tabs around a text.
#pragma once

#include <string_view>

namespace floodfreq {

/// The characters that trim_blanks takes off by default: blanks and tabs.
inline constexpr std::string_view kBlanksAndTabs = " \t";

/// `text` without the characters of `blanks` around it.
std::string_view trim_blanks(std::string_view text, std::string_view blanks = kBlanksAndTabs);

}  // namespace floodfreq
