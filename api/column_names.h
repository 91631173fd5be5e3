// Column names of a table of sites: the key a name is matched by (its near
// misses are those of textio/misspelling.h).
#pragma once

#include <string>
#include <string_view>

#include "textio/misspelling.h"

namespace floodfreq::api {

/// The name of a column as a table's names are matched: the blanks and tabs
/// around it removed, the letters A to Z made lower case.
std::string column_key(std::string_view header_name);

}  // namespace floodfreq::api
