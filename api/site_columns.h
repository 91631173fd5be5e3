// The columns of a table of sites, found by name or mapped to the fields the
// estimates read: the site, its region, its station, each characteristic and
// the coordinates.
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

#include "api/cell_numbers.h"
#include "api/characteristic_columns.h"
#include "data/region_model.h"

namespace floodfreq::api {

/// The names of the columns that the estimates read: site, region, station,
/// every characteristic column and the gaged columns.
std::span<const std::string_view> estimate_column_names();

/// The pairs of coordinate columns, latitude (or y) first, in the order they
/// are looked for: decimal degrees, or the coordinates of another reference
/// system for x and y.
inline constexpr std::array<std::array<std::string_view, 2>, 3> kCoordinateColumns = {{
    {"latitude", "longitude"},
    {"lat", "lon"},
    {"y", "x"},
}};

/// The names of the fields that a column can be mapped to (see ColumnChoice):
/// those of estimate_column_names(), then the coordinates' (x, y and the
/// other names of kCoordinateColumns).
std::span<const std::string_view> mappable_fields();

/// Whether `field` names a coordinate: a name of kCoordinateColumns (compared
/// exactly).
bool is_coordinate_field(std::string_view field);

/// A column of a table chosen for a field, whatever its name: the drainage
/// area in a column "DA_SQMI" is {"drainage_area", "DA_SQMI"}. `header` is
/// matched as names are (column_key); `field` is one of mappable_fields(), in
/// any case.
struct ColumnChoice {
  std::string_view field;
  std::string_view header;
};

/// A column whose name is not that of a field but looks like a misspelling
/// of one (within two edits: "reason" of "region", "b_soils" of "a_soils").
struct NearMiss {
  /// The column, from 0.
  std::size_t column = 0;
  /// Its name, without the blanks around it.
  std::string name;
  /// The field it looks like.
  std::string field;
  /// Whether the table has that field in another column (the near miss is
  /// then surely a column of its own).
  bool field_present = false;
};

/// Where each column that the estimates read stands in a table of sites,
/// counted from 0, and the names of all the columns.
struct SiteColumns {
  /// The key column, which names the sites; none when the table has no
  /// column `site` and none was chosen (its rows are then named by their
  /// line).
  std::optional<std::size_t> site;
  std::size_t region = 0;
  std::optional<std::size_t> station;
  /// By index into characteristic_columns().
  std::vector<std::optional<std::size_t>> characteristic;
  /// The gaged site's at-site discharges and their variances, by index into
  /// kReturnPeriods (see gaged_discharge_column), and its record length.
  std::array<std::optional<std::size_t>, kReturnPeriodCount> gaged_discharge{};
  std::array<std::optional<std::size_t>, kReturnPeriodCount> gaged_variance{};
  std::optional<std::size_t> gaged_years;
  /// Whether the table has any of the gaged columns.
  bool gaged_columns = false;
  /// The coordinate columns: those chosen, or those of the first pair of
  /// kCoordinateColumns that the table holds whole.
  std::optional<std::size_t> latitude;
  std::optional<std::size_t> longitude;
  /// The names without the blanks around them, in the table's order.
  std::vector<std::string> names;
  /// Number of columns, which every row must have.
  std::size_t field_count = 0;
  /// The columns whose names look like misspelt fields but that are taken as
  /// columns of their own, in the table's order: those of a field the table
  /// has, and those of a characteristic it lacks (a site that needs it
  /// names the near miss in its failure).
  std::vector<NearMiss> near_misses;
  /// The decimal mark of the table's numbers: not found from the names, but
  /// set by whoever knows the table (DecimalMark::Point unless set).
  DecimalMark decimal_mark = DecimalMark::Point;

  /// The near miss of the characteristic column `k` (an index into
  /// characteristic_columns()) when the table has no such column; null
  /// otherwise.
  const NearMiss* near_miss_of(std::size_t k) const;

  /// Whether the table has a column of a gaged discharge: its sites may be
  /// weighted with gaged estimates.
  bool has_gaged_discharge() const;
};

/// Why the names of a table's columns do not make a table of sites.
struct ColumnsFailure {
  enum class Problem : std::uint8_t {
    /// Two columns have the same name (`first`, `second`), compared as
    /// column_key, or once their bytes that are not UTF-8 are replaced
    /// (`once_replaced`), as JSON keys would write them.
    SameName,
    /// A name the estimates do not know (`name`, without the blanks around
    /// it) looks like a misspelling of one they do (`known`) that the table
    /// lacks, and that the table needs as a whole: the region, the drainage
    /// area, the station or the site.
    Misspelt,
    /// The column `name`, which every site needs, is missing.
    Missing,
    /// A column chosen for the field `other_name` is not there (`name` the
    /// name chosen); `known` is the table's nearest name.
    NoSuchHeader,
    /// A field chosen for a column (`name`) is no field of mappable_fields();
    /// `known` is the nearest field, if one is near.
    UnknownField,
    /// The field `name` is given two columns.
    FieldChosenTwice,
    /// The column `name` is chosen for two fields, `other_name` and `known`.
    HeaderChosenTwice,
    /// One coordinate is chosen (`name`) without the other (`other_name`).
    CoordinateWithoutPair,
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
/// DataFrame's columns), with the columns `chosen` for some fields. Names
/// are compared as column_key (without regard to case and to blanks around
/// them); a field chosen takes the column chosen for it in place of a column
/// of its own name (which is then one carried like any other). `region` and
/// `drainage_area` must be there. Failures, in the order looked for: for
/// each name in turn, a name that another before it has (SameName); then
/// each choice in turn (UnknownField, NoSuchHeader, FieldChosenTwice,
/// HeaderChosenTwice), one coordinate chosen without the other; then for
/// each name in turn, a near miss (see NearMiss) of the region, the drainage
/// area, the station or the site when the table lacks it (Misspelt; never for
/// a coordinate column); then `region`, `drainage_area` missing.
std::variant<SiteColumns, ColumnsFailure> find_site_columns(
    std::span<const std::string> names, std::span<const ColumnChoice> chosen = {});

}  // namespace floodfreq::api
