// What a front end asks of the façade about one site: in numbers by name, or
// as text cells read by the sites file's rules; and the site as read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "api/cell_numbers.h"
#include "api/characteristic_columns.h"
#include "api/gaged_values.h"
#include "api/region_shares.h"
#include "api/site_failure.h"
#include "estimate/regions.h"
#include "estimate/site_estimate.h"

namespace floodfreq::api {

/// A characteristic's value by its column name ("forest", "land_slope").
struct NamedValue {
  std::string_view name;
  double value;
};

class IntervalLevels;

/// A site in numbers. The views must outlive the reading of the request.
struct SiteRequest {
  /// The region's code, in any case, blanks around it ignored ("PR", " a "),
  /// or the regions of a basin across regions with their shares as a region
  /// cell gives them ("PR=70+WC=30"; see read_region_shares). Empty when
  /// `shares` gives them.
  std::string_view region = {};
  /// The regions of a basin across regions with their shares, percents
  /// summing to 100 or fractions summing to 1; empty for a site in one
  /// region.
  std::span<const RegionShareValue> shares = {};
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
  /// The site's own gaged estimates, to weight the regression's with; none
  /// for an ungaged site.
  GagedNumbers gaged = {};
  /// The levels of further intervals, prepared by the DataFolder that
  /// estimates the site (DataFolder::interval_levels); null for none. It must
  /// outlive the estimate.
  const IntervalLevels* levels = nullptr;
};

/// A site as the text cells of a table whose columns are named as the batch's
/// sites file names them. The views must outlive the reading of the cells.
struct SiteCells {
  /// The region cell: a region's code, or the regions of a basin across
  /// regions with their shares ("PR=70+WC=30").
  std::string_view region = {};
  /// The cell of each characteristic column, by index into
  /// characteristic_columns(); none where the table has no such column (and
  /// for the indexes past the span's end).
  std::span<const std::optional<std::string_view>> characteristics = {};
  /// The station cell; empty for no station.
  std::string_view station = {};
  /// As SiteRequest::unadjusted.
  bool unadjusted = true;
  /// The cells of the gaged columns (see GagedCells).
  GagedCells gaged = {};
  /// As SiteRequest::levels.
  const IntervalLevels* levels = nullptr;
  /// The decimal mark of the cells' numbers.
  DecimalMark decimal_mark = DecimalMark::Point;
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

/// A site read and checked: its region (or, for a basin across regions, its
/// regions with their shares), its characteristics by column (a value for
/// each that one of its regions asks for, finite and in single precision),
/// its station, its gaged estimates and the further interval levels asked.
struct Site {
  /// The site's region; null for a basin across regions.
  const RegionDefinition* region = nullptr;
  /// The regions of a basin across regions; empty for a site in one region.
  RegionShares shares;
  ColumnValues characteristics;
  std::optional<std::int32_t> station;
  /// Whether the station named does not fit the 32 bits of the station-ratio
  /// file's station numbers (`station` is then none): no station of the file
  /// can be it, and the estimate, without the adjustment, warns of it.
  bool station_beyond_32_bits = false;
  bool unadjusted = true;
  GagedValues gaged;
  const IntervalLevels* levels = nullptr;
};

/// The characteristics of `site` in the order its region asks for them.
Characteristics region_values(const Site& site);
/// The characteristics of `site` in the order `region`, one of its regions,
/// asks for them.
Characteristics region_values(const Site& site, const RegionDefinition& region);

/// The failure of a site that `region`, one of its regions, refuses before any
/// estimate: a value below the region's gate (BelowGate: the urban equations
/// below 10 percent impervious area); none otherwise.
std::optional<SiteFailure> gate_refusal(const Site& site, const RegionDefinition& region);
/// The first gate_refusal of the site's regions, in their order.
std::optional<SiteFailure> gate_refusal(const Site& site);

/// The region that `text` names: its code in any case, blanks around it
/// ignored. RegionEmpty or UnknownRegion otherwise.
std::variant<const RegionDefinition*, SiteFailure> read_region(std::string_view text);

/// Reads a site given in numbers. Its failures, in the order looked for: the
/// region (RegionEmpty, UnknownRegion) or the regions and shares (see
/// read_region_shares); each characteristic named, in the order given
/// (UnknownCharacteristic, UnusedCharacteristic: used by none of the site's
/// regions, RepeatedCharacteristic); each that a region asks for, region by
/// region in their order (MissingCharacteristic, NotFinite,
/// BeyondSinglePrecision); the gaged values (see read_gaged_values), and
/// GagedWithStation. A station beyond 32 bits is no failure (see
/// Site::station_beyond_32_bits).
std::variant<Site, SiteFailure> read_site(const SiteRequest& request);

/// Reads a site from text cells by the rules of the batch's sites file:
/// numbers are read as the console dialog reads a typed answer (free-form,
/// single precision) with the cells' decimal mark (see read_cell_real),
/// blanks around a cell ignored; the characteristics that none of the
/// site's regions uses are ignored. Its failures, in the order looked for:
/// the region (RegionEmpty, UnknownRegion) or the regions and shares (see
/// read_region_shares); each characteristic a region asks for, region by
/// region in their order (NoSuchColumn, CellEmpty, NotANumber, DecimalComma,
/// DecimalPoint, BeyondSinglePrecision); the station (StationNotANumber; a
/// station beyond 32 bits is no failure); the gaged values (see
/// read_gaged_values), and GagedWithStation.
std::variant<Site, SiteFailure> read_site(const SiteCells& cells);

/// The regions of `site`: its one region, or those of its shares in order.
struct SiteRegions {
  std::array<const RegionDefinition*, RegionShares::kRoom> regions{};
  std::size_t count = 0;

  const RegionDefinition* const* begin() const { return regions.data(); }
  const RegionDefinition* const* end() const { return regions.data() + count; }
};
SiteRegions site_regions(const Site& site);

}  // namespace floodfreq::api
