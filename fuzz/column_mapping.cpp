// Fuzz target: the columns of a table found from its names and the columns
// chosen for fields (--column FIELD=HEADER, --id HEADER).
//
// Input: the first line is the table's names, separated by commas; every
// further line is a choice, FIELD=HEADER. Checks that the columns found are
// within the table and that no column stands for two fields; that each field
// chosen takes a column of the name chosen for it; that a failure is one the
// names or the choices show (two columns of one name, a header that is not
// there, a field chosen twice, a header chosen twice, a coordinate without its
// pair, an unknown field); that near misses are columns of their own; that the
// same names and choices give the same columns again; and that the names the
// records carry the columns under never take a result field's name or each
// other's.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "api/column_names.h"
#include "api/site_columns.h"
#include "fuzz/fuzz_support.h"
#include "record/carried_columns.h"
#include "record/csv_records.h"
#include "textio/letter_case.h"
#include "textio/trim.h"

namespace {

using floodfreq::fuzz::require;
namespace api = floodfreq::api;

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// Whether `names` hold a column whose key is that of `header`.
bool has_name(const std::vector<std::string>& names, std::string_view header) {
  const std::string key = api::column_key(header);
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& name) { return api::column_key(name) == key; });
}

// The column a field stands in, by the field's name; none when it has none.
std::optional<std::size_t> column_of_field(const api::SiteColumns& columns,
                                           std::string_view field) {
  if (field == "site") return columns.site;
  if (field == "region") return columns.region;
  if (field == "station") return columns.station;
  if (field == "latitude" || field == "lat" || field == "y") return columns.latitude;
  if (field == "longitude" || field == "lon" || field == "x") return columns.longitude;
  if (const auto k = api::find_characteristic_column(field)) return columns.characteristic[*k];
  return std::nullopt;
}

void check_columns(const api::SiteColumns& columns, const std::vector<std::string>& names,
                   const std::vector<api::ColumnChoice>& chosen) {
  require(columns.field_count == names.size(), "the column count is not the table's");
  require(columns.names.size() == names.size(), "the names are not the table's");
  std::vector<std::size_t> taken;
  const auto take = [&](const std::optional<std::size_t>& column) {
    if (!column) return;
    require(*column < names.size(), "a column beyond the table");
    taken.push_back(*column);
  };
  take(columns.site);
  take(columns.region);
  take(columns.station);
  take(columns.latitude);
  take(columns.longitude);
  for (const auto& column : columns.characteristic)
    take(column);
  require(columns.latitude.has_value() == columns.longitude.has_value(),
          "one coordinate without the other");
  std::vector<std::size_t> sorted = taken;
  std::sort(sorted.begin(), sorted.end());
  require(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end(),
          "a column stands for two fields");
  const auto k = api::find_characteristic_column("drainage_area");
  require(k && columns.characteristic[*k].has_value(), "a table without a drainage area");
  for (const api::ColumnChoice& choice : chosen) {
    const std::string field = floodfreq::lower_case(floodfreq::trim_blanks(choice.field));
    const std::optional<std::size_t> column = column_of_field(columns, field);
    require(column.has_value(), "a field chosen has no column");
    require(api::column_key(names[*column]) == api::column_key(choice.header),
            "a field chosen takes a column of another name");
  }
  for (const api::NearMiss& near : columns.near_misses) {
    require(near.column < names.size(), "a near miss beyond the table");
    require(std::find(taken.begin(), taken.end(), near.column) == taken.end(),
            "a near miss stands for a field");
  }
}

void check_failure(const api::ColumnsFailure& failure, const std::vector<std::string>& names,
                   const std::vector<api::ColumnChoice>& chosen) {
  using Problem = api::ColumnsFailure::Problem;
  switch (failure.problem) {
    case Problem::SameName:
      require(failure.first < failure.second && failure.second < names.size(),
              "columns of one name beyond the table");
      break;
    case Problem::NoSuchHeader:
      require(!has_name(names, failure.name), "a header said to be missing is there");
      break;
    case Problem::FieldChosenTwice:
    case Problem::HeaderChosenTwice:
    case Problem::CoordinateWithoutPair:
    case Problem::UnknownField:
      require(!chosen.empty(), "a failure of the choices without a choice");
      break;
    case Problem::Missing:
      require(failure.name == "region" || failure.name == "drainage_area",
              "a missing column that is not needed");
      break;
    case Problem::Misspelt:
      break;
  }
}

void check_carried_names(const std::vector<std::string>& names) {
  const std::vector<std::string> results = floodfreq::record::long_result_fields();
  const std::vector<std::string> carried = floodfreq::record::carried_names(names, results);
  require(carried.size() == names.size(), "a column not carried");
  std::set<std::string> keys;
  for (const std::string& result : results)
    keys.insert(api::column_key(result));
  std::set<std::string> distinct;
  for (const std::string& name : carried) {
    require(keys.count(api::column_key(name)) == 0, "a carried column takes a result's name");
    distinct.insert(api::column_key(name));
  }
  // Names that were one already (SameName) may stay one; no others.
  std::set<std::string> given;
  for (const std::string& name : names)
    given.insert(api::column_key(name));
  require(distinct.size() >= std::min(given.size(), names.size()),
          "carried names that two columns share");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = split(text, '\n');
  const std::vector<std::string> names = split(lines[0], ',');
  std::vector<std::string> fields;
  std::vector<std::string> headers;
  for (std::size_t l = 1; l < lines.size() && l <= 16; ++l) {
    const std::size_t equals = lines[l].find('=');
    fields.push_back(lines[l].substr(0, equals));
    headers.push_back(equals == std::string::npos ? std::string() : lines[l].substr(equals + 1));
  }
  std::vector<api::ColumnChoice> chosen;
  for (std::size_t c = 0; c < fields.size(); ++c)
    chosen.push_back({fields[c], headers[c]});

  const auto found = api::find_site_columns(names, chosen);
  const auto again = api::find_site_columns(names, chosen);
  require(found.index() == again.index(), "the same names give another answer");
  if (const auto* columns = std::get_if<api::SiteColumns>(&found)) {
    const auto& other = std::get<api::SiteColumns>(again);
    require(columns->site == other.site && columns->region == other.region &&
                columns->characteristic == other.characteristic &&
                columns->latitude == other.latitude,
            "the same names give other columns");
    check_columns(*columns, names, chosen);
  } else {
    check_failure(std::get<api::ColumnsFailure>(found), names, chosen);
  }
  check_carried_names(names);
  return 0;
}
