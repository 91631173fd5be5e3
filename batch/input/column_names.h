// Column names of a sites file: the key a header name is matched by (its near misses are
// those of textio/misspelling.h).
#pragma once

#include <string>
#include <string_view>

#include "textio/misspelling.h"

namespace floodfreq::batch {

/// The name of a column as the header is matched: the blanks and tabs around
/// it removed, the letters A to Z made lower case.
std::string column_key(std::string_view header_name);

}  // namespace floodfreq::batch
