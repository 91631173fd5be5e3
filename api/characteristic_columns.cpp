// The characteristic columns, gathered from the region table once.
#include "api/characteristic_columns.h"

#include <array>
#include <vector>

namespace floodfreq::api {
namespace {

// The characteristic columns and where each region's characteristics stand
// among them.
struct ColumnTable {
  std::vector<const Characteristic*> columns;
  // Only the first asked().size() entries of a row are set. The others stay 0, which is also a
  // real index, so a reader must stop at that count.
  std::array<std::array<std::size_t, kMostCharacteristics>, kRegions.size()> of_region{};
};

// If the first region asks for A and B and the second for B and C, the columns become A, B, C and
// the rows begin 0, 1 and 1, 2.
ColumnTable make_column_table() {
  ColumnTable table;
  for (std::size_t r = 0; r < kRegions.size(); ++r) {
    const std::span<const Characteristic> asked = kRegions[r].asked();
    for (std::size_t c = 0; c < asked.size(); ++c) {
      std::size_t k = 0;
      while (k < table.columns.size() && table.columns[k]->column != asked[c].column)
        ++k;
      // When the search ran to the end, k is already the index that the new column gets.
      if (k == table.columns.size()) table.columns.push_back(&asked[c]);
      table.of_region[r][c] = k;
    }
  }
  return table;
}

const ColumnTable& column_table() {
  // Built at the first call and never changed afterwards, so the spans handed out below stay
  // valid.
  static const ColumnTable table = make_column_table();
  return table;
}

}  // namespace

std::span<const Characteristic* const> characteristic_columns() {
  return column_table().columns;
}

std::span<const std::size_t> region_characteristic_columns(const RegionDefinition& region) {
  return std::span(column_table().of_region[region_index(region)].data(), region.asked().size());
}

std::optional<std::size_t> find_characteristic_column(std::string_view name) {
  const std::span<const Characteristic* const> columns = characteristic_columns();
  for (std::size_t k = 0; k < columns.size(); ++k) {
    if (columns[k]->column == name) return k;
  }
  return std::nullopt;
}

}  // namespace floodfreq::api
