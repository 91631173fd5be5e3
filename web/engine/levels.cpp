// The further interval levels of the page's field.
#include "web/engine/levels.h"

#include <algorithm>
#include <charconv>

namespace floodfreq::web {

namespace {

// What may stand between two levels.
constexpr std::string_view kBetween = " \t,;";

}  // namespace

// Cuts the text into words at blanks, tabs, commas and semicolons and reads each as a percent,
// stopping at the first bad word. Runs of separators count as one, so "84,, 99.5" gives 84 and
// 99.5.
std::variant<std::vector<double>, std::string> read_levels(std::string_view text) {
  std::vector<double> levels;
  std::size_t start = text.find_first_not_of(kBetween);
  while (start != std::string_view::npos) {
    // For the last word find_first_of returns npos, which min cuts to the text's length.
    const std::size_t end = std::min(text.find_first_of(kBetween, start), text.size());
    const std::string_view word = text.substr(start, end - start);
    double percent = 0.0;
    const auto read = std::from_chars(word.data(), word.data() + word.size(), percent);
    // The whole word must be used up, so "95%" is refused; the negated test also refuses NaN.
    if (read.ec != std::errc() || read.ptr != word.data() + word.size() ||
        !(percent > 0.0 && percent < 100.0)) {
      return "a level in percent between 0 and 100, not " + std::string(word);
    }
    levels.push_back(percent);
    start = text.find_first_not_of(kBetween, end);
  }
  return levels;
}

}  // namespace floodfreq::web
