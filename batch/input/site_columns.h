// The columns of a sites file: the region table's characteristics and the header's map.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/characteristic_columns.h"
#include "batch/input/csv_reader.h"
#include "estimate/regions.h"

namespace floodfreq::batch {

using api::characteristic_columns;
using api::region_characteristic_columns;

/// The names of the columns that the estimates read: site, region, station
/// and every characteristic column.
std::span<const std::string_view> estimate_column_names();

/// The pairs of coordinate columns (decimal degrees, WGS 84), latitude first,
/// in the order they are looked for.
inline constexpr std::array<std::array<std::string_view, 2>, 2> kCoordinateColumns = {{
    {"latitude", "longitude"},
    {"lat", "lon"},
}};

/// Where each column that the batch reads stands in the sites file, counted
/// from 0, and the names of all the columns.
struct SiteColumns {
  std::size_t site = 0;
  std::size_t region = 0;
  std::optional<std::size_t> station;
  /// By index into characteristic_columns().
  std::vector<std::optional<std::size_t>> characteristic;
  /// The coordinate columns of the first pair of kCoordinateColumns that the
  /// header holds whole.
  std::optional<std::size_t> latitude;
  std::optional<std::size_t> longitude;
  /// The header's names without the blanks around them, in input order.
  std::vector<std::string> names;
  /// Number of fields of the header, which every record must have.
  std::size_t field_count = 0;

  /// Finds the columns in the header record. Names are compared as column_key
  /// (without regard to case and to blanks around them). Throws BatchFailure,
  /// naming the header's line, when the header is malformed, when `site`,
  /// `region` or `drainage_area` is missing, when two columns have the same
  /// name (naming both, with their numbers from 1), also when their names
  /// differ only in bytes that are not valid UTF-8 (which JSON keys replace,
  /// see valid_utf8), or when a name the batch does not know looks like a
  /// misspelling of one of estimate_column_names().
  static SiteColumns from_header(const CsvRecord& header);
};

}  // namespace floodfreq::batch
