// The columns of a table of sites, found among its names as the sites file's
// header finds them.
#include "api/site_columns.h"

#include <algorithm>

#include "api/column_names.h"
#include "textio/trim.h"
#include "textio/utf8.h"

namespace floodfreq::api {
namespace {

std::vector<std::string_view> make_estimate_column_names() {
  std::vector<std::string_view> names = {"site", "region", "station"};
  for (const Characteristic* column : characteristic_columns())
    names.push_back(column->column);
  return names;
}

// Where the column `name` stands in `keys`, if it is there.
std::optional<std::size_t> find_column(const std::vector<std::string>& keys,
                                       std::string_view name) {
  const auto found = std::find(keys.begin(), keys.end(), name);
  if (found == keys.end()) return std::nullopt;
  return static_cast<std::size_t>(found - keys.begin());
}

bool is_coordinate(std::string_view key) {
  for (const auto& pair : kCoordinateColumns) {
    if (key == pair[0] || key == pair[1]) return true;
  }
  return false;
}

// The drainage area, which every region asks first.
constexpr std::size_t kArea = 0;

}  // namespace

std::span<const std::string_view> estimate_column_names() {
  static const std::vector<std::string_view> names = make_estimate_column_names();
  return names;
}

std::variant<SiteColumns, ColumnsFailure> find_site_columns(std::span<const std::string> names) {
  SiteColumns columns;
  columns.field_count = names.size();
  std::vector<std::string> keys;
  // The keys as JSON writes them: two names that differ only in bytes that
  // are not UTF-8 would be one key there.
  std::vector<std::string> written_keys;
  for (const std::string& field : names) {
    const std::string key = column_key(field);
    std::string written_key = valid_utf8(key);
    const auto same = std::find(written_keys.begin(), written_keys.end(), written_key);
    if (same != written_keys.end()) {
      const std::size_t first = static_cast<std::size_t>(same - written_keys.begin());
      return ColumnsFailure{.problem = ColumnsFailure::Problem::SameName,
                            .first = first,
                            .second = keys.size(),
                            .once_replaced = keys[first] != key,
                            .name = names[first],
                            .other_name = field};
    }
    written_keys.push_back(std::move(written_key));
    const std::string_view name = trim_blanks(field);
    if (!is_coordinate(key)) {
      if (const auto known = misspelt_name(key, estimate_column_names())) {
        return ColumnsFailure{.problem = ColumnsFailure::Problem::Misspelt,
                              .name = std::string(name),
                              .known = std::string(*known)};
      }
    }
    keys.push_back(key);
    columns.names.emplace_back(name);
  }
  const std::span<const Characteristic* const> known = characteristic_columns();
  for (const std::string_view needed :
       {std::string_view("site"), std::string_view("region"), known[kArea]->column}) {
    if (!find_column(keys, needed)) {
      return ColumnsFailure{.problem = ColumnsFailure::Problem::Missing,
                            .name = std::string(needed)};
    }
  }
  columns.site = *find_column(keys, "site");
  columns.region = *find_column(keys, "region");
  columns.station = find_column(keys, "station");
  for (const Characteristic* characteristic : known)
    columns.characteristic.push_back(find_column(keys, characteristic->column));
  for (const auto& pair : kCoordinateColumns) {
    const auto latitude = find_column(keys, pair[0]);
    const auto longitude = find_column(keys, pair[1]);
    if (latitude && longitude) {
      columns.latitude = latitude;
      columns.longitude = longitude;
      break;
    }
  }
  return columns;
}

}  // namespace floodfreq::api
