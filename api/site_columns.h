// The columns of a table of sites, found by name: the site, its region, its
// station, each characteristic and the coordinates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "api/characteristic_columns.h"

namespace floodfreq::api {

/// The names of the columns that the estimates read: site, region, station
/// and every characteristic column.
std::span<const std::string_view> estimate_column_names();

/// The pairs of coordinate columns (decimal degrees, WGS 84), latitude first,
/// in the order they are looked for.
inline constexpr std::array<std::array<std::string_view, 2>, 2> kCoordinateColumns = {{
    {"latitude", "longitude"},
    {"lat", "lon"},
}};

/// Where each column that the estimates read stands in a table of sites,
/// counted from 0, and the names of all the columns.
struct SiteColumns {
  std::size_t site = 0;
  std::size_t region = 0;
  std::optional<std::size_t> station;
  /// By index into characteristic_columns().
  std::vector<std::optional<std::size_t>> characteristic;
  /// The coordinate columns of the first pair of kCoordinateColumns that the
  /// table holds whole.
  std::optional<std::size_t> latitude;
  std::optional<std::size_t> longitude;
  /// The names without the blanks around them, in the table's order.
  std::vector<std::string> names;
  /// Number of columns, which every row must have.
  std::size_t field_count = 0;
};

/// Why the names of a table's columns do not make a table of sites.
struct ColumnsFailure {
  enum class Problem : std::uint8_t {
    /// Two columns have the same name (`first`, `second`), compared as
    /// column_key, or once their bytes that are not UTF-8 are replaced
    /// (`once_replaced`), as JSON keys would write them.
    SameName,
    /// A name the estimates do not know (`name`, without the blanks around
    /// it) looks like a misspelling of one they do (`known`).
    Misspelt,
    /// The column `name`, which every site needs, is missing.
    Missing,
  };
  Problem problem = Problem::Missing;
  /// The columns of the same name, from 0.
  std::size_t first = 0;
  std::size_t second = 0;
  bool once_replaced = false;
  /// The names at fault as given (SameName: the first and the second column's;
  /// Misspelt: the name without blanks around it; Missing: the column needed).
  std::string name = {};
  std::string other_name = {};
  /// The known name a misspelt one likely means.
  std::string known = {};
};

/// Finds the columns among the names of a table (a sites file's header, a
/// DataFrame's columns). Names are compared as column_key (without regard to
/// case and to blanks around them); `site`, `region` and `drainage_area` must
/// be there. Failures, in the order looked for: for each name in turn, a
/// name that another before it has (SameName), or a name the estimates do not
/// know that looks like a misspelling of one they do (Misspelt, but never for
/// a coordinate column); then `site`, `region`, `drainage_area` missing.
std::variant<SiteColumns, ColumnsFailure> find_site_columns(std::span<const std::string> names);

}  // namespace floodfreq::api
