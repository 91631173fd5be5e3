#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/input/csv_reader.h"
#include "estimate/regions.h"

namespace floodfreq::batch {

/// A watershed characteristic as the sites file names it.
struct CharacteristicColumn {
  /// Column name in the header of the sites file.
  std::string_view name;
  /// Words for it in plot titles.
  std::string_view label;
  /// Its unit, as plot titles show it.
  std::string_view unit;
};

/// Every characteristic any region asks for; the drainage area first.
inline constexpr std::array<CharacteristicColumn, 8> kCharacteristicColumns = {{
    {"drainage_area", "drainage area", "sq. mi."},
    {"land_slope", "land slope", "ft/ft"},
    {"limestone", "limestone", "%"},
    {"basin_relief", "basin relief", "ft"},
    {"forest", "forest cover", "%"},
    {"impervious_area", "impervious area", "%"},
    {"d_soils", "D-soils", "%"},
    {"a_soils", "A-soils", "%"},
}};

/// The characteristic columns of `region`, as indexes into
/// kCharacteristicColumns, in the order the region asks for them (the order of
/// RegionDefinition::asked()).
std::span<const std::size_t> region_characteristic_columns(const RegionDefinition& region);

/// Where each column that the batch reads stands in the sites file, counted
/// from 0; columns whose names the batch does not know are left alone.
struct SiteColumns {
  std::size_t site = 0;
  std::size_t region = 0;
  std::optional<std::size_t> station;
  std::array<std::optional<std::size_t>, kCharacteristicColumns.size()> characteristic;
  /// Number of fields of the header, which every record must have.
  std::size_t field_count = 0;

  /// Finds the columns in the header record. Names are compared without
  /// regard to case and to blanks around them. Throws BatchFailure, naming the
  /// header's line, when the header is malformed, when `site`, `region` or
  /// `drainage_area` is missing or when a known name appears twice.
  static SiteColumns from_header(const CsvRecord& header);
};

}  // namespace floodfreq::batch
