// What a front end asks of the façade about one site: in numbers by name, or
// as text cells read by the sites file's rules; and the site as read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "api/characteristic_columns.h"
#include "api/site_failure.h"
#include "estimate/regions.h"
#include "estimate/site_estimate.h"

namespace floodfreq::api {

/// A characteristic's value by its column name ("forest", "land_slope").
struct NamedValue {
  std::string_view name;
  double value;
};

/// A site in numbers. The views must outlive the reading of the request.
struct SiteRequest {
  /// The region's code, in any case, blanks around it ignored ("PR", " a ").
  std::string_view region = {};
  /// Drainage area, square miles.
  std::optional<double> drainage_area = {};
  /// The region's other characteristics by column name: each that the region
  /// asks for once, and no other.
  std::span<const NamedValue> characteristics = {};
  /// The gaging station named for the proximity adjustment, if any.
  std::optional<std::int64_t> station = {};
  /// Whether the estimate also gives the rows without the proximity
  /// adjustment (Estimate::unadjusted).
  bool unadjusted = true;
};

/// A site as the text cells of a table whose columns are named as the batch's
/// sites file names them. The views must outlive the reading of the cells.
struct SiteCells {
  /// The region cell.
  std::string_view region = {};
  /// The cell of each characteristic column, by index into
  /// characteristic_columns(); none where the table has no such column (and
  /// for the indexes past the span's end).
  std::span<const std::optional<std::string_view>> characteristics = {};
  /// The station cell; empty for no station.
  std::string_view station = {};
  /// As SiteRequest::unadjusted.
  bool unadjusted = true;
};

/// A value for each characteristic column that a site gives.
struct ColumnValues {
  std::array<float, kMostColumns> value{};
  std::array<bool, kMostColumns> given{};

  void set(std::size_t column, float v) {
    value[column] = v;
    given[column] = true;
  }
};

/// A site read and checked: its region, its characteristics by column (a
/// value for each that its region asks for, finite and in single precision)
/// and its station.
struct Site {
  const RegionDefinition* region = nullptr;
  ColumnValues characteristics;
  std::optional<std::int32_t> station;
  bool unadjusted = true;
};

/// The characteristics of `site` in the order its region asks for them.
Characteristics region_values(const Site& site);

/// The region that `text` names: its code in any case, blanks around it
/// ignored. RegionEmpty or UnknownRegion otherwise.
std::variant<const RegionDefinition*, SiteFailure> read_region(std::string_view text);

/// Reads a site given in numbers. Its failures, in the order looked for: the
/// region (RegionEmpty, UnknownRegion); each characteristic named, in the
/// order given (UnknownCharacteristic, UnusedCharacteristic,
/// RepeatedCharacteristic); each the region asks for, in its order
/// (MissingCharacteristic, NotFinite, BeyondSinglePrecision); the station
/// (StationBeyond32Bits).
std::variant<Site, SiteFailure> read_site(const SiteRequest& request);

/// Reads a site from text cells by the rules of the batch's sites file:
/// numbers are read as the console dialog reads a typed answer (free-form,
/// single precision), blanks around a cell ignored; the characteristics the
/// region does not use are ignored. Its failures, in the order looked for:
/// the region (RegionEmpty, UnknownRegion); each characteristic the region
/// asks for, in its order (NoSuchColumn, CellEmpty, NotANumber,
/// BeyondSinglePrecision); the station (StationNotANumber,
/// StationBeyond32Bits).
std::variant<Site, SiteFailure> read_site(const SiteCells& cells);

}  // namespace floodfreq::api
