// The façade's answer about one site: its estimate with the warnings and the
// proximity outcome, or why it has none.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "api/data_file_failure.h"
#include "api/site_failure.h"
#include "data/station_ratio.h"
#include "estimate/proximity.h"
#include "estimate/regions.h"
#include "estimate/site_estimate.h"

namespace floodfreq::api {

/// The kinds of warning an estimate may carry.
enum class WarningKind : std::uint8_t {
  /// The station named was not found: nothing is adjusted.
  UnknownStation,
  /// The station's drainage area differs from the site's by more than half
  /// the station's: nothing is adjusted.
  AreaTooDifferent,
  /// For some return period the site lies beyond the data the equations were
  /// fitted to (each row's beyond_observed tells which).
  BeyondObservedData,
  /// The covariance data gave a negative leverage, taken as 0, for `count`
  /// return periods.
  NegativeLeverage,
  /// A characteristic lies outside the range of the basins behind the
  /// equations (`characteristic`, `value`; its low and high in the table).
  OutOfObservedRange,
  /// The station named does not fit the station-ratio file's 32-bit station
  /// numbers, so that no station of the file is it: nothing is adjusted (the
  /// proximity outcome is UnknownStation).
  StationBeyond32Bits,
};

/// One warning of an estimate.
struct Warning {
  WarningKind kind = WarningKind::BeyondObservedData;
  /// The characteristic out of range.
  const Characteristic* characteristic = nullptr;
  /// Its value.
  float value = 0.0f;
  /// The return periods of a negative leverage.
  std::int32_t count = 0;
  /// The station of a station warning.
  std::int32_t station = 0;
};

/// The warnings of an estimate, in the order of the report's closing lines:
/// the station's (or a station beyond 32 bits), beyond the observed data, negative leverage, then
/// each characteristic out of range in the region's order.
class Warnings {
 public:
  /// Room for every warning one region's estimate can carry.
  static constexpr std::size_t kRoom = 3 + kMostCharacteristics;

  void add(const Warning& warning) { items_[count_++] = warning; }
  std::span<const Warning> items() const { return {items_.data(), count_}; }
  const Warning* begin() const { return items_.data(); }
  const Warning* end() const { return items_.data() + count_; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  /// The first warning of `kind`; null when there is none.
  const Warning* find(WarningKind kind) const;

 private:
  std::array<Warning, kRoom> items_{};
  std::size_t count_ = 0;
};

/// The adjustment toward a nearby gaging station, as it came out.
struct Proximity {
  /// NotAsked, Adjusted, UnknownStation or AreaTooDifferent, after the last
  /// return period.
  ProximityStatus status = ProximityStatus::NotAsked;
  /// The station as named; 0 when none was.
  std::int32_t station = 0;
  /// The station's entry of the station-ratio file, when it was found.
  std::optional<StationRatioRecord> entry;
  /// For each return period, the weight on log10 of the discharge and the
  /// years added to the equivalent years of record: 1 and 0 where nothing was
  /// adjusted.
  std::array<float, kReturnPeriodCount> weight{};
  std::array<float, kReturnPeriodCount> years_increment{};
};

/// The method that gave a row of an estimate.
enum class RowMethod : std::uint8_t {
  /// The regional regression.
  Regression,
  /// The regression adjusted toward a nearby gaging station (in a basin
  /// across regions: in at least one of its regions).
  Adjusted,
  /// The regression weighted with the site's gaged estimate.
  Weighted,
};

/// The bounds of the prediction intervals at one level beyond the four
/// fixed ones, for every return period, rounded as the fixed ones.
struct LevelBounds {
  /// The two-sided level, percent.
  double percent = 0.0;
  std::array<float, kReturnPeriodCount> lower{};
  std::array<float, kReturnPeriodCount> upper{};
};

/// How a row was weighted with the site's gaged estimate.
struct GagedWeighting {
  /// The return period's index into kReturnPeriods.
  std::size_t period = 0;
  /// The at-site discharge as given, cfs.
  float gaged_discharge = 0.0f;
  /// The systematic record length N, years; 0 when the variance was given.
  float gaged_years = 0.0f;
  /// The variance of the at-site log10 discharge; 0 when N was given.
  float gaged_variance = 0.0f;
  /// The regression's row before the weighting.
  EstimateRow regression{};
};

struct RegionPart;

/// The estimate of one site, as the console program's report gives it.
///
/// A basin across regions has one estimate of its own for each region (its
/// `parts`, in the order given); its own rows are their combination: each
/// value the sum of the regions' unrounded values times their weights, then
/// rounded as the rows of one region. Its `region` is then null, and its
/// warnings and proximity outcome are those of its parts.
struct Estimate {
  const RegionDefinition* region = nullptr;
  /// The characteristics as estimated, in the order the region asks for them.
  Characteristics characteristics{};
  /// The eleven return periods in order (kReturnPeriods), with all four
  /// intervals, adjusted toward the station where it was.
  std::array<EstimateRow, kReturnPeriodCount> rows{};
  /// The same rows without the proximity adjustment, when the request asked
  /// for them (the rows themselves when no station was named).
  std::optional<std::array<EstimateRow, kReturnPeriodCount>> unadjusted;
  Proximity proximity;
  Warnings warnings;
  /// The method that gave each row.
  std::array<RowMethod, kReturnPeriodCount> methods{};
  /// The intervals at the levels asked beyond the four fixed ones, in the
  /// order asked; empty when none were.
  std::vector<LevelBounds> levels;
  /// The rows weighted with the gaged estimate, in the order of the return
  /// periods; empty when none was given.
  std::vector<GagedWeighting> weightings;
  /// Each region's own estimate, for a basin across regions; empty otherwise.
  std::vector<RegionPart> parts;
  /// Whether it was estimated from the bundled synthetic sample data: then it
  /// is for trying the programs out, never for design.
  bool sample_data = false;

  /// The weighting of return period `i`; null when the row is not weighted.
  const GagedWeighting* weighting(std::size_t i) const;
};

/// One region of a basin across regions and its own estimate.
struct RegionPart {
  /// The share of the basin's drainage area in the region, percent.
  float percent = 0.0f;
  /// Its weight in the basin's estimate (the weights sum to 1).
  float weight = 0.0f;
  Estimate estimate;
};

/// What the façade answers about a site: its estimate; or why the site
/// cannot be estimated; or why the data its region needs cannot be used.
using SiteAnswer = std::variant<Estimate, SiteFailure, DataFileFailure>;

}  // namespace floodfreq::api
