// The further interval levels that the page's field asks for, read from its
// text as floodfreq-batch reads its --interval options.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace floodfreq::web {

/// The levels of `text`, percents between blanks or commas ("84, 99.5"), in
/// the order written; none for a blank text. A word that is not a number
/// strictly between 0 and 100 gives the words that say so instead, as
/// floodfreq-batch says them of its --interval.
std::variant<std::vector<double>, std::string> read_levels(std::string_view text);

}  // namespace floodfreq::web
