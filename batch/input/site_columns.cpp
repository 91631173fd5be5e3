#include "batch/input/site_columns.h"

#include "batch/common/batch_failure.h"
#include "batch/common/text_cells.h"

namespace floodfreq::batch {
namespace {

// The characteristic columns and where each region's characteristics stand
// among them.
struct ColumnTable {
  std::vector<const Characteristic*> columns;
  std::array<std::array<std::size_t, kMostCharacteristics>, kRegions.size()> of_region{};
};

ColumnTable make_column_table() {
  ColumnTable table;
  for (std::size_t r = 0; r < kRegions.size(); ++r) {
    const std::span<const Characteristic> asked = kRegions[r].asked();
    for (std::size_t c = 0; c < asked.size(); ++c) {
      std::size_t k = 0;
      while (k < table.columns.size() && table.columns[k]->column != asked[c].column)
        ++k;
      if (k == table.columns.size()) table.columns.push_back(&asked[c]);
      table.of_region[r][c] = k;
    }
  }
  return table;
}

const ColumnTable& column_table() {
  static const ColumnTable table = make_column_table();
  return table;
}

// The drainage area, which every region asks first.
constexpr std::size_t kArea = 0;

[[noreturn]] void fail(const CsvRecord& header, const std::string& reason) {
  throw BatchFailure{"line " + std::to_string(header.line) + ": " + reason};
}

}  // namespace

std::span<const Characteristic* const> characteristic_columns() {
  return column_table().columns;
}

std::span<const std::size_t> region_characteristic_columns(const RegionDefinition& region) {
  const std::size_t r = static_cast<std::size_t>(&region - kRegions.data());
  return std::span(column_table().of_region[r].data(), region.asked().size());
}

std::string region_codes_text() {
  std::string text;
  for (std::size_t r = 0; r < kRegions.size(); ++r) {
    if (r > 0) text += r + 1 < kRegions.size() ? ", " : " or ";
    text += code_text(kRegions[r]);
  }
  return text;
}

SiteColumns SiteColumns::from_header(const CsvRecord& header) {
  if (!header.error.empty()) fail(header, "the header is malformed: " + header.error);
  std::optional<std::size_t> site;
  std::optional<std::size_t> region;
  SiteColumns columns;
  columns.field_count = header.fields.size();
  const std::span<const Characteristic* const> known = characteristic_columns();
  columns.characteristic.resize(known.size());
  const auto place = [&](std::optional<std::size_t>& slot, std::size_t index,
                         const std::string& name) {
    if (slot) fail(header, "the column " + name + " appears twice in the header");
    slot = index;
  };
  for (std::size_t index = 0; index < header.fields.size(); ++index) {
    const std::string name = lower_case(trim_blanks(header.fields[index]));
    if (name == "site") {
      place(site, index, name);
    } else if (name == "region") {
      place(region, index, name);
    } else if (name == "station") {
      place(columns.station, index, name);
    } else {
      for (std::size_t c = 0; c < known.size(); ++c) {
        if (name == known[c]->column) place(columns.characteristic[c], index, name);
      }
    }
  }
  const auto require = [&](const std::optional<std::size_t>& slot, std::string_view name) {
    if (!slot) fail(header, "the header has no column " + std::string(name));
    return *slot;
  };
  columns.site = require(site, "site");
  columns.region = require(region, "region");
  require(columns.characteristic[kArea], known[kArea]->column);
  return columns;
}

}  // namespace floodfreq::batch
