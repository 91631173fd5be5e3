// One site of the sites file, as read from its record by the header's columns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/input/csv_reader.h"
#include "batch/input/site_columns.h"
#include "estimate/regions.h"
#include "estimate/site_estimate.h"

namespace floodfreq::batch {

/// One site of the sites file, as read from its record.
struct SiteRow {
  /// The site's identifier as the file holds it (empty when the record has no
  /// such field).
  std::string id;
  /// Every field of the record as the file holds it, one for each column of
  /// the header (empty fields added to a record that has fewer, and those
  /// beyond the header's count left out).
  std::vector<std::string> inputs;
  /// The line on which the site's record begins.
  std::int64_t line = 0;
  /// The region cell without the blanks around it, as written.
  std::string region_text;
  /// The region, or null when the cell names none.
  const RegionDefinition* region = nullptr;
  /// The characteristics in the order the region asks for them.
  Characteristics characteristics{};
  /// The gaging station named for the proximity adjustment, if any: the
  /// number it is looked up by, and the cell without the blanks around it,
  /// as typed ("01606350").
  std::optional<std::int32_t> station;
  std::string station_text;
  /// Why the site cannot be estimated; empty when it can.
  std::string error;

  bool ok() const { return error.empty(); }
};

/// Reads the site of `record` by the header's `columns`. Numbers are read as
/// the console dialog reads a typed answer (free-form, single precision);
/// `region` is one of A, B, PR, PU, WC, EC in any case; the characteristics
/// the region uses must hold a finite number and those it does not use are
/// ignored; `station`, when present and not empty, holds an integer. A site that
/// breaks one of these rules, or that a region refuses (region PU below 10
/// percent impervious area), comes back with `error` saying why (the first
/// reason found).
SiteRow read_site(const CsvRecord& record, const SiteColumns& columns);

}  // namespace floodfreq::batch
