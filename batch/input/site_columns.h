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

/// The characteristic columns a sites file may have: each characteristic of
/// the region table once, by its column name, in the order in which the
/// regions first ask for them (the drainage area first).
std::span<const Characteristic* const> characteristic_columns();

/// The characteristic columns of `region`, as indexes into
/// characteristic_columns(), in the order the region asks for them (the order
/// of RegionDefinition::asked()).
std::span<const std::size_t> region_characteristic_columns(const RegionDefinition& region);

/// The region codes as a list for people: "A, B, PR, PU, WC or EC".
std::string region_codes_text();

/// Where each column that the batch reads stands in the sites file, counted
/// from 0; columns whose names the batch does not know are left alone.
struct SiteColumns {
  std::size_t site = 0;
  std::size_t region = 0;
  std::optional<std::size_t> station;
  /// By index into characteristic_columns().
  std::vector<std::optional<std::size_t>> characteristic;
  /// Number of fields of the header, which every record must have.
  std::size_t field_count = 0;

  /// Finds the columns in the header record. Names are compared without
  /// regard to case and to blanks around them. Throws BatchFailure, naming the
  /// header's line, when the header is malformed, when `site`, `region` or
  /// `drainage_area` is missing or when a known name appears twice.
  static SiteColumns from_header(const CsvRecord& header);
};

}  // namespace floodfreq::batch
