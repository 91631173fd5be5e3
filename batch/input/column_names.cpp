// Column names of a sites file: the key a header name is matched by.
#include "batch/input/column_names.h"

#include "batch/common/text_cells.h"

namespace floodfreq::batch {

std::string column_key(std::string_view header_name) {
  return lower_case(trim_blanks(header_name));
}

}  // namespace floodfreq::batch
