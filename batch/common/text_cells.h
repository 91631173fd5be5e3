// Text cells of the batch: their letters made lower or upper case.
#pragma once

#include <string>
#include <string_view>

#include "textio/trim.h"

namespace floodfreq::batch {

/// `text` with the letters A to Z made lower case.
std::string lower_case(std::string_view text);

/// `text` with the letters a to z made upper case.
std::string upper_case(std::string_view text);

}  // namespace floodfreq::batch
