// The columns of a table of sites, found among its names as the sites file's
// header finds them, or chosen for their fields.
#include "api/site_columns.h"

#include <algorithm>
#include <limits>

#include "api/column_names.h"
#include "api/gaged_values.h"
#include "textio/letter_case.h"
#include "textio/trim.h"
#include "textio/utf8.h"

namespace floodfreq::api {
namespace {

// The list holds views, and `estimate_column_names` keeps it until the program ends, so the text
// behind each name must last as long.
std::vector<std::string_view> make_estimate_column_names() {
  std::vector<std::string_view> names = {"site", "region", "station"};
  for (const Characteristic* column : characteristic_columns())
    names.push_back(column->column);
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    names.push_back(gaged_discharge_column(i));
    names.push_back(gaged_variance_column(i));
  }
  names.push_back(kGagedYearsColumn);
  return names;
}

// Starts from the estimate's own columns and adds the coordinate names, which
// `estimate_column_names` leaves out; a coordinate can thus be chosen for a column without
// counting as a name that a header may misspell.
std::vector<std::string_view> make_mappable_fields() {
  std::vector<std::string_view> fields(estimate_column_names().begin(),
                                       estimate_column_names().end());
  // Counts down on an unsigned index: the test comes before the decrement, so the body sees size -
  // 1 down to 0 and the index does not wrap inside it. The pairs are added last to first, the
  // longitude of each before its latitude.
  for (std::size_t p = kCoordinateColumns.size(); p-- > 0;) {
    fields.push_back(kCoordinateColumns[p][1]);
    fields.push_back(kCoordinateColumns[p][0]);
  }
  return fields;
}

// Where the column `name` stands in `keys`, if it is there.
std::optional<std::size_t> find_column(const std::vector<std::string>& keys,
                                       std::string_view name) {
  // The comparison is exact, so `name` must already be in the form that `column_key` gives. At
  // most one key can match, because `find_site_columns` refuses a table with two equal keys before
  // this is called.
  const auto found = std::find(keys.begin(), keys.end(), name);
  if (found == keys.end()) return std::nullopt;
  return static_cast<std::size_t>(found - keys.begin());
}

// Which of a coordinate pair a coordinate field is: 0 the latitude (y), 1 the
// longitude (x).
std::size_t coordinate_role(std::string_view field) {
  // Any name that is not a longitude gives 0, even one that is no coordinate at all, so callers
  // test `is_coordinate_field` as well.
  for (const auto& pair : kCoordinateColumns) {
    if (field == pair[1]) return 1;
  }
  return 0;
}

// The name of `names` nearest to `key` (compared as keys), the first of the
// nearest; empty when there are no names.
std::string nearest_name(std::string_view key, const std::vector<std::string>& keys,
                         const std::vector<std::string>& names) {
  // Half the largest value leaves room for the + 1 below. Starting `best` there lets the first key
  // win with any distance up to `kAny`, so a suggestion is found however far off it is.
  constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max() / 2;
  std::size_t best = kAny + 1;
  std::string nearest;
  for (std::size_t c = 0; c < keys.size(); ++c) {
    const std::size_t distance = edit_distance(key, keys[c], kAny);
    // Strictly less, so the earlier of two equally near names is kept. `keys` and `names` run in
    // parallel: the key is measured, and the name as the table writes it is returned.
    if (distance < best) {
      best = distance;
      nearest = names[c];
    }
  }
  return nearest;
}

// The drainage area, which every region asks first.
constexpr std::size_t kArea = 0;

// The fields that a table needs as a whole: a near miss of one of them that
// the table lacks stops it (a site would never say that it lacks the station
// or the key).
bool needed_as_a_whole(std::string_view field) {
  // Near misses of other fields do not stop the table; they are recorded in `near_misses`, where
  // `near_miss_of` finds those of a characteristic.
  return field == "site" || field == "region" || field == "station" ||
         field == characteristic_columns()[kArea]->column;
}

// The columns of the fields: each chosen, or the column of the field's own
// name. Fills `columns` but for the names and near misses.
std::optional<ColumnsFailure> place_fields(const std::vector<std::string>& keys,
                                           std::span<const ColumnChoice> chosen,
                                           SiteColumns& columns,
                                           std::vector<std::string>& chosen_fields) {
  struct Placed {
    std::string field;
    std::size_t column;
  };
  std::vector<Placed> placed;
  // The choices are checked in the order given and the first bad one ends the work, so a failure
  // names the earliest problem and not all of them.
  for (const ColumnChoice& choice : chosen) {
    const std::string field = lower_case(trim_blanks(choice.field));
    const std::span<const std::string_view> fields = mappable_fields();
    if (std::find(fields.begin(), fields.end(), field) == fields.end()) {
      const auto near = misspelt_name(field, fields);
      return ColumnsFailure{.problem = ColumnsFailure::Problem::UnknownField,
                            .name = std::string(trim_blanks(choice.field)),
                            .known = near ? std::string(*near) : std::string()};
    }
    // The chosen header goes through `column_key` as the table's names did, so the two are
    // compared in the same form.
    const auto column = find_column(keys, column_key(choice.header));
    if (!column) {
      return ColumnsFailure{.problem = ColumnsFailure::Problem::NoSuchHeader,
                            .name = std::string(trim_blanks(choice.header)),
                            .other_name = field,
                            .known = nearest_name(column_key(choice.header), keys, columns.names)};
    }
    for (const Placed& other : placed) {
      // A table has one latitude and one longitude, whatever they are called: choosing the
      // latitudes of two different pairs counts as choosing one field twice.
      const bool same_role = is_coordinate_field(other.field) && is_coordinate_field(field) &&
                             coordinate_role(other.field) == coordinate_role(field);
      if (other.field == field || same_role) {
        return ColumnsFailure{.problem = ColumnsFailure::Problem::FieldChosenTwice, .name = field};
      }
      // Tested after the field, so the same choice given twice is reported as a field chosen
      // twice. Here `other_name` is the field that took the column first and `known` the one that
      // asks for it now.
      if (other.column == *column) {
        return ColumnsFailure{.problem = ColumnsFailure::Problem::HeaderChosenTwice,
                              .name = columns.names[*column],
                              .other_name = other.field,
                              .known = field};
      }
    }
    placed.push_back({field, *column});
  }
  const auto chosen_column = [&](std::string_view field) -> std::optional<std::size_t> {
    for (const Placed& p : placed) {
      if (p.field == field) return p.column;
    }
    return std::nullopt;
  };
  // A column chosen for a field is that field's alone.
  const auto own_column = [&](std::string_view field) -> std::optional<std::size_t> {
    // A choice goes before the column that bears the field's own name. That column is then used
    // for nothing unless it is chosen for another field.
    if (const auto column = chosen_column(field)) return column;
    const auto column = find_column(keys, field);
    if (!column) return std::nullopt;
    // If the column "station" is chosen for the site, the field "station" finds its own name taken
    // and stays without a column, rather than reading site names as stations.
    for (const Placed& p : placed) {
      if (p.column == *column) return std::nullopt;
    }
    return column;
  };
  columns.site = own_column("site");
  if (const auto region = own_column("region")) columns.region = *region;
  columns.station = own_column("station");
  // One entry for each characteristic, empty where the table has no such column, so that an index
  // into `characteristic_columns()` is also an index here; `near_miss_of` and `kArea` rely on it.
  for (const Characteristic* characteristic : characteristic_columns())
    columns.characteristic.push_back(own_column(characteristic->column));
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    columns.gaged_discharge[i] = own_column(gaged_discharge_column(i));
    columns.gaged_variance[i] = own_column(gaged_variance_column(i));
  }
  columns.gaged_years = own_column(kGagedYearsColumn);
  // `has_gaged_discharge` reads the columns filled by the loop above, so this must come after it.
  // One gaged column of any kind, years, discharge or variance, is enough to set the flag.
  columns.gaged_columns = columns.gaged_years.has_value() || columns.has_gaged_discharge();
  for (const std::optional<std::size_t>& column : columns.gaged_variance)
    columns.gaged_columns = columns.gaged_columns || column.has_value();

  std::optional<std::size_t> latitude;
  std::optional<std::size_t> longitude;
  std::string_view latitude_field;
  std::string_view longitude_field;
  // Each role occurs at most once in `placed`, as a second one was refused above, so nothing is
  // overwritten here. The two field names are views into `placed`, which must not grow from here
  // on.
  for (const Placed& p : placed) {
    if (!is_coordinate_field(p.field)) continue;
    (coordinate_role(p.field) == 0 ? latitude : longitude) = p.column;
    (coordinate_role(p.field) == 0 ? latitude_field : longitude_field) = p.field;
  }
  // A chosen latitude needs a chosen longitude: a column that merely bears the name of the other
  // half does not complete it. The halves may come from different pairs, since the roles alone are
  // counted.
  if (latitude.has_value() != longitude.has_value()) {
    const std::string_view given = latitude ? latitude_field : longitude_field;
    const std::size_t other = latitude ? 1 : 0;
    std::string_view missing;
    for (const auto& pair : kCoordinateColumns) {
      // With a latitude given, `other` is 1: the pair whose entry 0 is the given name supplies its
      // entry 1 as the missing one.
      if (pair[1 - other] == given) missing = pair[other];
    }
    return ColumnsFailure{.problem = ColumnsFailure::Problem::CoordinateWithoutPair,
                          .name = std::string(given),
                          .other_name = std::string(missing)};
  }
  if (latitude) {
    columns.latitude = latitude;
    columns.longitude = longitude;
  } else {
    // Without chosen coordinates, the first pair with both columns in the table and free is taken.
    // Half a pair is passed over without a failure, so latitude and longitude are set together or
    // not at all.
    for (const auto& pair : kCoordinateColumns) {
      const auto pair_latitude = own_column(pair[0]);
      const auto pair_longitude = own_column(pair[1]);
      if (pair_latitude && pair_longitude) {
        columns.latitude = pair_latitude;
        columns.longitude = pair_longitude;
        break;
      }
    }
  }
  // Filled on success only; a failure above leaves the list as it was.
  for (const Placed& p : placed)
    chosen_fields.push_back(p.field);
  return std::nullopt;
}

// Whether the table has the field `field` in some column (its own or one
// chosen for it).
bool field_present(const SiteColumns& columns, std::string_view field, bool region_found) {
  if (field == "site") return columns.site.has_value();
  if (field == "region") return region_found;
  if (field == "station") return columns.station.has_value();
  // The position among the characteristics is used directly as an index into
  // `columns.characteristic`, so `place_fields` must have filled that list first.
  if (const auto k = find_characteristic_column(field)) {
    return columns.characteristic[*k].has_value();
  }
  return false;
}

}  // namespace

bool SiteColumns::has_gaged_discharge() const {
  for (const std::optional<std::size_t>& column : gaged_discharge) {
    if (column) return true;
  }
  return false;
}

std::span<const std::string_view> estimate_column_names() {
  // Built at the first call and kept until the program ends, so the returned span stays valid for
  // callers that hold on to it.
  static const std::vector<std::string_view> names = make_estimate_column_names();
  return names;
}

std::span<const std::string_view> mappable_fields() {
  // Building this list calls `estimate_column_names`, which builds its own on demand, so neither
  // depends on which is asked for first.
  static const std::vector<std::string_view> fields = make_mappable_fields();
  return fields;
}

bool is_coordinate_field(std::string_view field) {
  for (const auto& pair : kCoordinateColumns) {
    if (field == pair[0] || field == pair[1]) return true;
  }
  return false;
}

const NearMiss* SiteColumns::near_miss_of(std::size_t k) const {
  // A characteristic that has a column needs no near miss to explain its absence. An index past
  // the end, as in columns that were never filled, gives null too.
  if (k >= characteristic.size() || characteristic[k]) return nullptr;
  const std::string_view field = characteristic_columns()[k]->column;
  for (const NearMiss& near : near_misses) {
    // The first in the table's order. The pointer leads into `near_misses` and holds only while
    // this object and that list are left alone.
    if (near.field == field) return &near;
  }
  return nullptr;
}

// The names are checked for duplicates first, because finding a column by its key relies on unique
// keys. The fields are placed next, and the near misses come after that, since they depend on
// which fields have a column.
std::variant<SiteColumns, ColumnsFailure> find_site_columns(std::span<const std::string> names,
                                                            std::span<const ColumnChoice> chosen) {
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
      // `keys` has one entry for each column already accepted, so its size is the index of the
      // current one: if the third name repeats the first, `first` is 0 and `second` is 2.
      const std::size_t first = static_cast<std::size_t>(same - written_keys.begin());
      return ColumnsFailure{.problem = ColumnsFailure::Problem::SameName,
                            .first = first,
                            .second = keys.size(),
                            .once_replaced = keys[first] != key,
                            .name = names[first],
                            .other_name = field};
    }
    written_keys.push_back(std::move(written_key));
    keys.push_back(key);
    // The name is kept trimmed but otherwise as written, for messages; it goes in at the same
    // index as its key. `place_fields` reads these names, so they must be complete before it runs.
    columns.names.emplace_back(trim_blanks(field));
  }
  std::vector<std::string> chosen_fields;
  if (auto failed = place_fields(keys, chosen, columns, chosen_fields)) return std::move(*failed);
  const bool region_found =
      std::find(chosen_fields.begin(), chosen_fields.end(), "region") != chosen_fields.end() ||
      find_column(keys, "region").has_value();

  // A near miss is a column of its own unless it would be the only column of
  // a field the table needs as a whole.
  for (std::size_t c = 0; c < keys.size(); ++c) {
    const std::string& key = keys[c];
    // The coordinates are not among the names compared below, so a correct one could otherwise be
    // taken for a slip of some other field.
    if (is_coordinate_field(key)) continue;
    const auto known = misspelt_name(key, estimate_column_names());
    if (!known) continue;
    // A column that was chosen for a field has its meaning settled, however much its name
    // resembles another field's.
    const bool chosen_column = std::find_if(chosen.begin(), chosen.end(), [&](const auto& choice) {
                                 return column_key(choice.header) == key;
                               }) != chosen.end();
    if (chosen_column) continue;
    const bool present = field_present(columns, *known, region_found);
    if (!present && needed_as_a_whole(*known)) {
      return ColumnsFailure{.problem = ColumnsFailure::Problem::Misspelt,
                            .name = columns.names[c],
                            .known = std::string(*known)};
    }
    columns.near_misses.push_back({c, columns.names[c], std::string(*known), present});
  }
  // Tested after the near misses, so that a table whose region column is misspelt is told of that
  // column and not merely that the region is missing.
  if (!region_found) {
    return ColumnsFailure{.problem = ColumnsFailure::Problem::Missing, .name = "region"};
  }
  // The area is required in the same way. Columns for the site and the station may be absent: no
  // failure is returned for them unless a near miss stands in their place.
  if (!columns.characteristic[kArea]) {
    return ColumnsFailure{.problem = ColumnsFailure::Problem::Missing,
                          .name = std::string(characteristic_columns()[kArea]->column)};
  }
  return columns;
}

}  // namespace floodfreq::api
