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

SiteFailure failure(SiteProblem problem, const RegionDefinition* region,
                    const Characteristic* characteristic = nullptr, std::string_view text = {}) {
  return SiteFailure{problem, region, characteristic, std::string(text), 0.0f, std::nullopt};
}

// The shortest text that reads back as `value` ("1e+39", "nan").
std::string double_text(double value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

// The station number of `number`, or why it is none.
std::optional<SiteFailure> read_station_number(std::int64_t number, const RegionDefinition* region,
                                               Site& site) {
  if (number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max()) {
    return failure(SiteProblem::StationBeyond32Bits, region, nullptr, std::to_string(number));
  }
  site.station = static_cast<std::int32_t>(number);
  return std::nullopt;
}

// The station of the station cell `cell`, or why it is none.
std::optional<SiteFailure> read_station_cell(std::string_view cell, const RegionDefinition* region,
                                             Site& site) {
  cell = trim_blanks(cell);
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
  return failure(SiteProblem::StationBeyond32Bits, region, nullptr, cell);
}

// Where the named value `name` goes among the region's characteristics, or
// why it goes nowhere.
std::variant<std::size_t, SiteFailure> column_of(std::string_view name,
                                                 const RegionDefinition& region,
                                                 const ColumnValues& given) {
  const std::optional<std::size_t> column = find_characteristic_column(name);
  if (!column) return failure(SiteProblem::UnknownCharacteristic, &region, nullptr, name);
  const Characteristic* characteristic = characteristic_columns()[*column];
  bool used = false;
  for (const std::size_t k : region_characteristic_columns(region))
    used = used || k == *column;
  if (!used) return failure(SiteProblem::UnusedCharacteristic, &region, characteristic, name);
  if (given.given[*column]) {
    return failure(SiteProblem::RepeatedCharacteristic, &region, characteristic, name);
  }
  return *column;
}

}  // namespace

Characteristics region_values(const Site& site) {
  Characteristics values{};
  const std::span<const std::size_t> columns = region_characteristic_columns(*site.region);
  for (std::size_t c = 0; c < columns.size(); ++c)
    values[c] = site.characteristics.value[columns[c]];
  return values;
}

std::variant<const RegionDefinition*, SiteFailure> read_region(std::string_view text) {
  text = trim_blanks(text);
  if (text.empty()) return failure(SiteProblem::RegionEmpty, nullptr);
  if (text.size() <= 2) {
    std::string code(text);
    for (char& c : code) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (const RegionDefinition* region = find_region(region_code(code))) return region;
  }
  return failure(SiteProblem::UnknownRegion, nullptr, nullptr, text);
}

std::variant<Site, SiteFailure> read_site(const SiteRequest& request) {
  auto region = read_region(request.region);
  if (SiteFailure* failed = std::get_if<SiteFailure>(&region)) return std::move(*failed);
  Site site;
  site.region = std::get<const RegionDefinition*>(region);
  site.unadjusted = request.unadjusted;
  const RegionDefinition& r = *site.region;

  // Which column each value goes to; the values themselves are checked in
  // the region's order below.
  std::array<double, kMostColumns> values{};
  const auto place = [&](std::string_view name, double value) -> std::optional<SiteFailure> {
    auto column = column_of(name, r, site.characteristics);
    if (SiteFailure* failed = std::get_if<SiteFailure>(&column)) return std::move(*failed);
    const std::size_t k = std::get<std::size_t>(column);
    site.characteristics.given[k] = true;
    values[k] = value;
    return std::nullopt;
  };
  if (request.drainage_area) {
    if (auto failed = place(characteristic_columns()[0]->column, *request.drainage_area)) {
      return std::move(*failed);
    }
  }
  for (const NamedValue& named : request.characteristics) {
    if (auto failed = place(named.name, named.value)) return std::move(*failed);
  }
  for (const std::size_t k : region_characteristic_columns(r)) {
    const Characteristic* characteristic = characteristic_columns()[k];
    if (!site.characteristics.given[k]) {
      return failure(SiteProblem::MissingCharacteristic, &r, characteristic);
    }
    const double value = values[k];
    if (!std::isfinite(value)) {
      return failure(SiteProblem::NotFinite, &r, characteristic, double_text(value));
    }
    const float single = static_cast<float>(value);
    if (!std::isfinite(single)) {
      return failure(SiteProblem::BeyondSinglePrecision, &r, characteristic, double_text(value));
    }
    site.characteristics.value[k] = single;
  }
  if (request.station) {
    if (auto failed = read_station_number(*request.station, &r, site)) return std::move(*failed);
  }
  return site;
}

std::variant<Site, SiteFailure> read_site(const SiteCells& cells) {
  auto region = read_region(cells.region);
  if (SiteFailure* failed = std::get_if<SiteFailure>(&region)) return std::move(*failed);
  Site site;
  site.region = std::get<const RegionDefinition*>(region);
  site.unadjusted = cells.unadjusted;
  const RegionDefinition& r = *site.region;
  for (const std::size_t k : region_characteristic_columns(r)) {
    const Characteristic* characteristic = characteristic_columns()[k];
    if (k >= cells.characteristics.size() || !cells.characteristics[k]) {
      return failure(SiteProblem::NoSuchColumn, &r, characteristic);
    }
    const std::string_view cell = trim_blanks(*cells.characteristics[k]);
    if (cell.empty()) return failure(SiteProblem::CellEmpty, &r, characteristic);
    float value = 0.0f;
    if (!parse_free_real(cell, value)) {
      return failure(SiteProblem::NotANumber, &r, characteristic, cell);
    }
    if (!std::isfinite(value)) {
      return failure(SiteProblem::BeyondSinglePrecision, &r, characteristic, cell);
    }
    site.characteristics.set(k, value);
  }
  if (auto failed = read_station_cell(cells.station, &r, site)) return std::move(*failed);
  return site;
}

}  // namespace floodfreq::api
