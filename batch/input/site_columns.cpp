// The columns of a sites file, taken from the region table and found in the header.
#include "batch/input/site_columns.h"

#include <algorithm>

#include "batch/common/batch_failure.h"
#include "batch/common/text_cells.h"
#include "batch/input/column_names.h"
#include "textio/utf8.h"

namespace floodfreq::batch {
namespace {

// Turns the header record of a sites file into the positions of its columns. The names are taken
// one by one as keys, and a duplicate or a near miss of a known name is refused; the required and
// optional columns are then looked up among those keys. Known names are the three fixed ones and
// those of the characteristics table, while coordinate names are recognised separately. A header
// that cannot be used ends in a BatchFailure giving its line.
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

// A header name as typed, in quotes, for a message.
std::string shown_name(std::string_view name) {
  return "\"" + shown_bytes(name) + "\"";
}

// The drainage area, which every region asks first.
constexpr std::size_t kArea = 0;

[[noreturn]] void fail(const CsvRecord& header, const std::string& reason) {
  throw BatchFailure{"line " + std::to_string(header.line) + ": " + reason};
}

}  // namespace

std::span<const std::string_view> estimate_column_names() {
  // Built on the first call and kept until the program exits, so the returned span stays valid.
  static const std::vector<std::string_view> names = make_estimate_column_names();
  return names;
}

SiteColumns SiteColumns::from_header(const CsvRecord& header) {
  // A malformed record may have lost text or fields, so its positions cannot be relied on.
  if (!header.error.empty()) fail(header, "the header is malformed: " + header.error);
  SiteColumns columns;
  columns.field_count = header.fields.size();
  std::vector<std::string> keys;
  // The keys as JSON writes them: two names that differ only in bytes that
  // are not UTF-8 would be one key there.
  std::vector<std::string> written_keys;
  for (const std::string& field : header.fields) {
    const std::string key = column_key(field);
    std::string written_key = valid_utf8(key);
    const auto same = std::find(written_keys.begin(), written_keys.end(), written_key);
    if (same != written_keys.end()) {
      // Keys are added at the end of each turn, so keys.size() + 1 below is this column's number
      // counted from 1.
      const std::size_t first = static_cast<std::size_t>(same - written_keys.begin());
      fail(header,
           "columns " + std::to_string(first + 1) + " (" + shown_name(header.fields[first]) +
               ") and " + std::to_string(keys.size() + 1) + " (" + shown_name(field) +
               ") have the same name" +
               (keys[first] == key ? "" : " once their bytes that are not UTF-8 are replaced") +
               "; give each column a name of its own");
    }
    written_keys.push_back(std::move(written_key));
    const std::string_view name = trim_blanks(field);
    // Coordinate names are not in the known list, so without this test one that resembles a known
    // name could be refused as a misspelling.
    if (!is_coordinate(key)) {
      if (const auto known = misspelt_name(key, estimate_column_names())) {
        fail(header, "unknown column \"" + std::string(name) + "\" (did you mean \"" +
                         std::string(*known) + "\"?)");
      }
    }
    // One key is added per field, so an index in keys is also the index of the cell in a record.
    keys.push_back(key);
    columns.names.emplace_back(name);
  }
  const auto require = [&](std::string_view name) {
    const std::optional<std::size_t> index = find_column(keys, name);
    if (!index) fail(header, "the header has no column " + std::string(name));
    return *index;
  };
  columns.site = require("site");
  columns.region = require("region");
  // A missing station is no failure; the position is just left empty.
  columns.station = find_column(keys, "station");
  const std::span<const Characteristic* const> known = characteristic_columns();
  // Adds one entry per characteristic in table order, empty when the header lacks it, so both
  // lists share their indexes.
  for (const Characteristic* characteristic : known)
    columns.characteristic.push_back(find_column(keys, characteristic->column));
  // Called for its failure alone, as the loop above has already stored the position.
  require(known[kArea]->column);
  for (const auto& pair : kCoordinateColumns) {
    const auto latitude = find_column(keys, pair[0]);
    const auto longitude = find_column(keys, pair[1]);
    // The first pair with both names present wins. A latitude is not combined with the longitude
    // of another pair, and half a pair sets neither.
    if (latitude && longitude) {
      columns.latitude = latitude;
      columns.longitude = longitude;
      break;
    }
  }
  return columns;
}

}  // namespace floodfreq::batch
