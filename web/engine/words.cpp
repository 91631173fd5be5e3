// Words for the region table's entries.
#include "web/engine/words.h"

#include "textio/shortest_text.h"

namespace floodfreq::web {

// Makes the words the page shows from region and characteristic entries. Only a first letter from
// a to z is raised; an empty label stays empty.
std::string capitalized(std::string_view label) {
  std::string title(label);
  if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') {
    title[0] = static_cast<char>(title[0] - 'a' + 'A');
  }
  return title;
}

std::string region_title(const RegionDefinition& region) {
  const std::string_view line = region.menu_line;
  // A menu line "X = Name" gives "Name"; without "= " the region's name is used.
  const std::size_t equals = line.find("= ");
  return std::string(equals == std::string_view::npos ? region.name : line.substr(equals + 2));
}

std::string with_unit(float value, const Characteristic& characteristic) {
  return shortest_text(value) + " " + std::string(characteristic.unit.symbol);
}

}  // namespace floodfreq::web
