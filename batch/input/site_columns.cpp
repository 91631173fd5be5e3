#include "batch/input/site_columns.h"

#include "batch/common/batch_failure.h"
#include "batch/common/text_cells.h"

namespace floodfreq::batch {
namespace {

// The characteristic columns of one region, in the order it asks for them.
struct RegionColumns {
  RegionCode code;
  std::size_t count;
  std::array<std::size_t, kMostCharacteristics> columns;
};

// Indexes into kCharacteristicColumns.
enum : std::size_t { kArea, kSlope, kLimestone, kRelief, kForest, kImpervious, kDSoils, kASoils };

constexpr std::array<RegionColumns, 6> kRegionColumns = {{
    {region_code("A "), 2, {kArea, kSlope}},
    {region_code("B "), 3, {kArea, kLimestone, kRelief}},
    {region_code("PR"), 2, {kArea, kForest}},
    {region_code("PU"), 2, {kArea, kImpervious}},
    {region_code("WC"), 3, {kArea, kImpervious, kDSoils}},
    {region_code("EC"), 3, {kArea, kRelief, kASoils}},
}};

[[noreturn]] void fail(const CsvRecord& header, const std::string& reason) {
  throw BatchFailure{"line " + std::to_string(header.line) + ": " + reason};
}

}  // namespace

std::span<const std::size_t> region_characteristic_columns(const RegionDefinition& region) {
  for (const RegionColumns& entry : kRegionColumns) {
    if (entry.code == region.code) return std::span(entry.columns.data(), entry.count);
  }
  return {};
}

SiteColumns SiteColumns::from_header(const CsvRecord& header) {
  if (!header.error.empty()) fail(header, "the header is malformed: " + header.error);
  std::optional<std::size_t> site;
  std::optional<std::size_t> region;
  SiteColumns columns;
  columns.field_count = header.fields.size();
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
      for (std::size_t c = 0; c < kCharacteristicColumns.size(); ++c) {
        if (name == kCharacteristicColumns[c].name) place(columns.characteristic[c], index, name);
      }
    }
  }
  const auto require = [&](const std::optional<std::size_t>& slot, std::string_view name) {
    if (!slot) fail(header, "the header has no column " + std::string(name));
    return *slot;
  };
  columns.site = require(site, "site");
  columns.region = require(region, "region");
  require(columns.characteristic[kArea], kCharacteristicColumns[kArea].name);
  return columns;
}

}  // namespace floodfreq::batch
