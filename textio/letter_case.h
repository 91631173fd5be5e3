// Letters of a text made lower or upper case (ASCII only), for names matched without regard to
// case.
#pragma once

#include <string>
#include <string_view>

#include "textio/trim.h"

namespace floodfreq {

/// `text` with the letters A to Z made lower case.
std::string lower_case(std::string_view text);

/// `text` with the letters a to z made upper case.
std::string upper_case(std::string_view text);

}  // namespace floodfreq
