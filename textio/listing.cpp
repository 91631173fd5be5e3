// Lists for people.
#include "textio/listing.h"

namespace floodfreq {

// Appends the items in one pass, each after the first preceded by a separator chosen by position.
std::string listing(std::span<const std::string> items, std::string_view last_separator) {
  std::string list;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Of three items, i = 1 gets ", " and i = 2 gets last_separator.
    if (i > 0) list += i + 1 < items.size() ? std::string_view(", ") : last_separator;
    list += items[i];
  }
  return list;
}

}  // namespace floodfreq
