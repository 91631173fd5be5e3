// Column names of a table of sites: the key a name is matched by.
#include "api/column_names.h"

#include "textio/letter_case.h"

namespace floodfreq::api {

std::string column_key(std::string_view header_name) {
  return lower_case(trim_blanks(header_name));
}

}  // namespace floodfreq::api
