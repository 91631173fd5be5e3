// Reading a site: its region, its characteristics by column and its station,
// from numbers or from text cells.
#include "api/site_request.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "textio/free_number.h"
#include "textio/trim.h"

namespace floodfreq::api {
namespace {

// Copies `text` into the failure, so it stays readable after the request or the cell it was viewed
// in is gone. The value and the math part start empty, and a caller that knows more fills it in
// afterwards, as gate_refusal does with the value.
SiteFailure failure(SiteProblem problem, const RegionDefinition* region,
                    const Characteristic* characteristic = nullptr, std::string_view text = {}) {
  return SiteFailure{problem, region, characteristic, std::string(text), 0.0f, std::nullopt};
}

// The shortest text that reads back as `value` ("1e+39", "nan").
std::string double_text(double value) {
  // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
  // so to_chars cannot run out of room here and its error code is not looked at. It writes no
  // terminating null, hence the string built from the two pointers.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

// The station number of `number`: a station beyond 32 bits is none that the
// station-ratio file can hold.
void read_station_number(std::int64_t number, Site& site) {
  // The range is tested in 64 bits, before the narrowing cast: 2147483647 is kept as a station,
  // while 2147483648 only sets the flag and leaves `station` unset.
  if (number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max()) {
    site.station_beyond_32_bits = true;
    return;
  }
  site.station = static_cast<std::int32_t>(number);
}

// The station of the station cell `cell`, or why it is none.
std::optional<SiteFailure> read_station_cell(std::string_view cell, const RegionDefinition* region,
                                             Site& site) {
  cell = trim_blanks(cell);
  // A blank cell means that no station was given, which is no failure.
  if (cell.empty()) return std::nullopt;
  std::int32_t number = 0;
  switch (parse_free_integer(cell, number)) {
    case IntegerParse::Ok:
      site.station = number;
      return std::nullopt;
    case IntegerParse::Syntax:
      return failure(SiteProblem::StationNotANumber, region, nullptr, cell);
    case IntegerParse::OutOfRange:
      break;
  }
  // An integer too large for 32 bits ends as it does in read_station_number: the site is still
  // read, without a station but with the flag set.
  site.station_beyond_32_bits = true;
  return std::nullopt;
}

// The characteristic columns that the regions of a site ask for, each once,
// region by region in their order, with the region that asks first.
struct SiteColumns {
  // Indices into characteristic_columns(). Only the first `count` entries here and in `asked_by`
  // are filled, and the two arrays run in parallel.
  std::array<std::size_t, kMostColumns> columns{};
  std::array<const RegionDefinition*, kMostColumns> asked_by{};
  std::size_t count = 0;

  bool holds(std::size_t column) const {
    for (std::size_t k = 0; k < count; ++k) {
      if (columns[k] == column) return true;
    }
    return false;
  }
};

SiteColumns site_columns(const SiteRegions& regions) {
  SiteColumns used;
  for (const RegionDefinition* region : regions) {
    for (const std::size_t k : region_characteristic_columns(*region)) {
      // Regions can share a characteristic, and the first to ask keeps it. If one region asks for
      // columns 0 and 3 and the next for 0 and 5, the result is 0, 3, 5, with the second region
      // recorded for 5 alone.
      if (used.holds(k)) continue;
      used.columns[used.count] = k;
      used.asked_by[used.count++] = region;
    }
  }
  return used;
}

// Where the named value `name` goes among the site's characteristics, or
// why it goes nowhere (failures name the site's first region).
std::variant<std::size_t, SiteFailure> column_of(std::string_view name, const SiteColumns& used,
                                                 const RegionDefinition* region,
                                                 const ColumnValues& given) {
  const std::optional<std::size_t> column = find_characteristic_column(name);
  if (!column) return failure(SiteProblem::UnknownCharacteristic, region, nullptr, name);
  const Characteristic* characteristic = characteristic_columns()[*column];
  if (!used.holds(*column)) {
    return failure(SiteProblem::UnusedCharacteristic, region, characteristic, name);
  }
  // The flag is set by read_site once this function has accepted a name, so a second value for the
  // same column is caught here, whatever its number.
  if (given.given[*column]) {
    return failure(SiteProblem::RepeatedCharacteristic, region, characteristic, name);
  }
  return *column;
}

// The region or the regions and shares of `text` into `site`.
std::optional<SiteFailure> read_regions(std::string_view text, Site& site) {
  // On success exactly one of `site.shares` and `site.region` is filled. The code below tells the
  // two kinds of site apart by whether `site.region` is null.
  if (holds_shares(text)) {
    auto shares = read_region_shares(text);
    if (SiteFailure* failed = std::get_if<SiteFailure>(&shares)) return std::move(*failed);
    site.shares = std::get<RegionShares>(shares);
    return std::nullopt;
  }
  auto region = read_region(text);
  if (SiteFailure* failed = std::get_if<SiteFailure>(&region)) return std::move(*failed);
  site.region = std::get<const RegionDefinition*>(region);
  return std::nullopt;
}

// The region named first by `site`, for failures about it as a whole.
const RegionDefinition* first_region(const Site& site) {
  // Call this only once the regions have been read: with neither a region nor a share there is no
  // first item to take.
  return site.region ? site.region : site.shares.items()[0].region;
}

bool gives_none(const GagedCells& cells) {
  return cells.discharge.empty() && cells.variance.empty() && !cells.years;
}
bool gives_none(const GagedNumbers& numbers) {
  return numbers.discharge.empty() && numbers.variance.empty() && !numbers.years;
}

// The gaged values of `gaged` into `site`, which has read its station.
template <typename Given>
std::optional<SiteFailure> read_gaged(const Given& given, Site& site) {
  if (gives_none(given)) return std::nullopt;
  auto gaged = read_gaged_values(given);
  if (SiteFailure* failed = std::get_if<SiteFailure>(&gaged)) {
    // read_gaged_values is handed the gaged values alone and cannot know the region, so its
    // failure gets it here.
    failed->region = first_region(site);
    return std::move(*failed);
  }
  site.gaged = std::get<GagedValues>(gaged);
  // Relies on the station having been read already. A station beyond 32 bits leaves `site.station`
  // unset and so does not clash with gaged values.
  if (site.gaged.given() && site.station) {
    return failure(SiteProblem::GagedWithStation, first_region(site));
  }
  return std::nullopt;
}

}  // namespace

SiteRegions site_regions(const Site& site) {
  SiteRegions regions;
  if (site.region) {
    regions.regions[regions.count++] = site.region;
  } else {
    for (const RegionShare& share : site.shares)
      regions.regions[regions.count++] = share.region;
  }
  return regions;
}

// Only for a site in a single region, since `site.region` is dereferenced. A site with shares
// needs the overload that is told which region.
Characteristics region_values(const Site& site) {
  return region_values(site, *site.region);
}

// Rearranges the values from the order of all characteristic columns to the region's own. For a
// region whose columns are 0 and 4, values[0] comes from column 0 and values[1] from column 4.
Characteristics region_values(const Site& site, const RegionDefinition& region) {
  Characteristics values{};
  const std::span<const std::size_t> columns = region_characteristic_columns(region);
  for (std::size_t c = 0; c < columns.size(); ++c)
    values[c] = site.characteristics.value[columns[c]];
  return values;
}

// Tries the regions in the site's order and returns the first refusal, so one refusing region is
// enough to refuse a site with shares. Neither read_site calls it.
std::optional<SiteFailure> gate_refusal(const Site& site) {
  for (const RegionDefinition* region : site_regions(site)) {
    if (auto refused = gate_refusal(site, *region)) return refused;
  }
  return std::nullopt;
}

std::optional<SiteFailure> gate_refusal(const Site& site, const RegionDefinition& region) {
  const SiteGate& gate = region.gate;
  if (!gate.applies) return std::nullopt;
  // The gate counts its characteristic by position in the region's own list, so `c` indexes both
  // asked() and the region's columns, and the latter lead to the site's value.
  const std::size_t c = static_cast<std::size_t>(gate.characteristic);
  const float value = site.characteristics.value[region_characteristic_columns(region)[c]];
  // A value equal to the minimum passes.
  if (!(value < gate.minimum)) return std::nullopt;
  SiteFailure refused = failure(SiteProblem::BelowGate, &region, &region.asked()[c]);
  refused.value = value;
  return refused;
}

std::variant<const RegionDefinition*, SiteFailure> read_region(std::string_view text) {
  text = trim_blanks(text);
  if (text.empty()) return failure(SiteProblem::RegionEmpty, nullptr);
  // Longer text cannot be a code and goes straight to UnknownRegion. Case is folded for ASCII
  // letters only, independent of the locale, and a failure quotes the text as typed, without the
  // blanks around it.
  if (text.size() <= 2) {
    RegionCode code = region_code(text);
    for (char& c : code) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (const RegionDefinition* region = find_region(code)) return region;
  }
  return failure(SiteProblem::UnknownRegion, nullptr, nullptr, text);
}

std::variant<Site, SiteFailure> read_site(const SiteRequest& request) {
  Site site;
  if (!request.shares.empty()) {
    // Shares given as a list exclude a region text, though one of blanks alone counts as absent.
    if (!trim_blanks(request.region).empty()) {
      return failure(SiteProblem::SharesMalformed, nullptr, nullptr, request.region);
    }
    auto shares = read_region_shares(request.shares);
    if (SiteFailure* failed = std::get_if<SiteFailure>(&shares)) return std::move(*failed);
    site.shares = std::get<RegionShares>(shares);
  } else if (auto failed = read_regions(request.region, site)) {
    return std::move(*failed);
  }
  site.unadjusted = request.unadjusted;
  site.levels = request.levels;
  const RegionDefinition* region = first_region(site);
  const SiteColumns used = site_columns(site_regions(site));

  // Which column each value goes to; the values themselves are checked in
  // the regions' order below.
  std::array<double, kMostColumns> values{};
  // Marks the column as given and keeps the raw double. Names that are unknown, unused or repeated
  // are therefore reported before any missing or unusable value.
  const auto place = [&](std::string_view name, double value) -> std::optional<SiteFailure> {
    auto column = column_of(name, used, region, site.characteristics);
    if (SiteFailure* failed = std::get_if<SiteFailure>(&column)) return std::move(*failed);
    const std::size_t k = std::get<std::size_t>(column);
    site.characteristics.given[k] = true;
    values[k] = value;
    return std::nullopt;
  };
  if (request.drainage_area) {
    // The drainage area goes through the same path as the named values, so giving it here and
    // again by name is a RepeatedCharacteristic.
    if (auto failed = place(characteristic_columns()[0]->column, *request.drainage_area)) {
      return std::move(*failed);
    }
  }
  for (const NamedValue& named : request.characteristics) {
    if (auto failed = place(named.name, named.value)) return std::move(*failed);
  }
  for (std::size_t u = 0; u < used.count; ++u) {
    const std::size_t k = used.columns[u];
    const RegionDefinition* r = used.asked_by[u];
    const Characteristic* characteristic = characteristic_columns()[k];
    if (!site.characteristics.given[k]) {
      return failure(SiteProblem::MissingCharacteristic, r, characteristic);
    }
    const double value = values[k];
    if (!std::isfinite(value)) {
      return failure(SiteProblem::NotFinite, r, characteristic, double_text(value));
    }
    // Testing the double first separates the two failures: a NaN or infinity given as such is
    // NotFinite, whereas 1e39 is finite as a double, turns infinite as a float and is
    // BeyondSinglePrecision.
    const float single = static_cast<float>(value);
    if (!std::isfinite(single)) {
      return failure(SiteProblem::BeyondSinglePrecision, r, characteristic, double_text(value));
    }
    site.characteristics.value[k] = single;
  }
  // The station must come before the gaged values, because read_gaged refuses a site that has
  // both.
  if (request.station) read_station_number(*request.station, site);
  if (auto failed = read_gaged(request.gaged, site)) return std::move(*failed);
  return site;
}

// Unlike named values, cells of characteristics that no region of the site asks for are never
// looked at, so a table may carry them without failure. Each needed cell is read and checked in
// one pass, and the first problem ends the reading.
std::variant<Site, SiteFailure> read_site(const SiteCells& cells) {
  Site site;
  if (auto failed = read_regions(cells.region, site)) return std::move(*failed);
  site.unadjusted = cells.unadjusted;
  site.levels = cells.levels;
  // A site in one region reads its region's columns (the basin's columns
  // below, without gathering them).
  const SiteColumns used = site.region ? SiteColumns{} : site_columns(site_regions(site));
  const std::span<const std::size_t> region_columns =
      site.region ? region_characteristic_columns(*site.region) : std::span<const std::size_t>();
  const std::size_t count = site.region ? region_columns.size() : used.count;
  for (std::size_t u = 0; u < count; ++u) {
    const std::size_t k = site.region ? region_columns[u] : used.columns[u];
    const RegionDefinition* r = site.region ? site.region : used.asked_by[u];
    const Characteristic* characteristic = characteristic_columns()[k];
    // A list too short to reach column `k` is treated like an entry that is not set: the table
    // lacks the column. A column that is there but blank is CellEmpty instead.
    if (k >= cells.characteristics.size() || !cells.characteristics[k]) {
      return failure(SiteProblem::NoSuchColumn, r, characteristic);
    }
    const std::string_view cell = trim_blanks(*cells.characteristics[k]);
    if (cell.empty()) return failure(SiteProblem::CellEmpty, r, characteristic);
    float value = 0.0f;
    switch (read_cell_real(cell, cells.decimal_mark, value)) {
      case CellReading::Number:
        break;
      case CellReading::NotANumber:
        return failure(SiteProblem::NotANumber, r, characteristic, cell);
      case CellReading::DecimalComma:
        return failure(SiteProblem::DecimalComma, r, characteristic, cell);
      case CellReading::DecimalPoint:
        return failure(SiteProblem::DecimalPoint, r, characteristic, cell);
    }
    if (!std::isfinite(value)) {
      return failure(SiteProblem::BeyondSinglePrecision, r, characteristic, cell);
    }
    site.characteristics.set(k, value);
  }
  if (auto failed = read_station_cell(cells.station, first_region(site), site)) {
    return std::move(*failed);
  }
  // `cells` is const, so a copy takes the table's decimal mark, which makes the gaged cells read
  // by the same mark as the characteristics.
  GagedCells gaged = cells.gaged;
  gaged.decimal_mark = cells.decimal_mark;
  if (auto failed = read_gaged(gaged, site)) return std::move(*failed);
  return site;
}

}  // namespace floodfreq::api
