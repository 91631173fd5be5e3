// The proximity adjustment toward a nearby gaging station and its outcome.
#pragma once

#include <cstdint>

#include "data/station_ratio.h"

namespace floodfreq {

/// Where a site's adjustment toward a nearby gaging station stands.
enum class ProximityStatus : std::uint8_t {
  NotAsked,          ///< no station was named: nothing is adjusted
  Adjusted,          ///< a station was named and no lookup has refused it: the estimates are
                     ///< adjusted toward it
  UnknownStation,    ///< the station was not found: no adjustment
  AreaTooDifferent,  ///< the station's drainage area differs too much from the site's: no
                     ///< adjustment
};

/// What a lookup gives the adjustment of one return period.
struct StationWeighting {
  float weight = 1.0f;
  float years_increment = 0.0f;
};

/// The weighting toward `station` for a site of drainage area `site_area` and
/// equivalent years `site_years` at return period `i` (counted from 0), or
/// weight 1 and increment 0 with `status` set to AreaTooDifferent when the
/// areas differ by more than half the station's area. A ratio of exactly 1
/// takes the limit form of the years increment, (1 − d / (0.5 A)) · (Y − E),
/// instead of 0 / 0.
StationWeighting weigh_station(const StationRatioRecord& station, float site_area, float site_years,
                               int i, ProximityStatus& status);

/// The values of one return period that the proximity adjustment changes.
struct AdjustedValues {
  float discharge;
  float prediction_variance;
  float sep_log;
  float years_of_record;
};

/// The proximity adjustment of one site: the station source, the station
/// number, the site's region letter and drainage area, and the status.
class ProximityAdjustment {
 public:
  /// An adjustment that was not asked for.
  ProximityAdjustment() = default;
  /// An adjustment toward station `station_number`, looked up in `stations`
  /// for a site of the region whose code begins with `region_letter` and whose
  /// drainage area is `site_area`.
  ProximityAdjustment(StationSource& stations, std::int32_t station_number, char region_letter,
                      float site_area);

  /// Adjusts the values of return period `i` (counted from 0, in order) while
  /// the status is Adjusted: looks the station up, which may refuse it (the
  /// status then becomes UnknownStation or AreaTooDifferent, and this return
  /// period is adjusted with weight 1 and increment 0), and moves the values
  /// toward it. Does nothing once the station is refused or when not asked.
  void adjust(int i, AdjustedValues& values);

  ProximityStatus status() const { return status_; }
  /// The station number as named (0 when not asked).
  std::int32_t station_number() const { return station_number_; }
  /// The weighting the last call of adjust() applied: weight 1 and increment 0
  /// when it applied none (not asked, or the station refused).
  StationWeighting weighting() const { return weighting_; }
  /// The station's entry as the last lookup found it; null when no lookup
  /// found it. It points into the station source, valid while the source
  /// holds it.
  const StationRatioRecord* station_entry() const { return entry_; }

 private:
  StationWeighting look_up(int i, float site_years);

  StationSource* stations_ = nullptr;
  std::int32_t station_number_ = 0;
  char region_letter_ = ' ';
  float site_area_ = 0.0f;
  ProximityStatus status_ = ProximityStatus::NotAsked;
  StationWeighting weighting_;
  const StationRatioRecord* entry_ = nullptr;
};

}  // namespace floodfreq
