#pragma once

#include <cstdint>

#include "data/region_code.h"
#include "data/station_ratio.h"

namespace floodfreq {

/// What a lookup gives the adjustment of one return period.
struct StationWeighting {
  float weight = 1.0f;
  float years_increment = 0.0f;
};

/// Looks up `station_number` for a site of region `region_code` with drainage
/// area `site_area` and equivalent years `site_years` at return period `i`
/// (counted from 0). Sets `status` to StationUnknown when the station is not
/// found and to AreaTooDifferent when the areas differ by more than half the
/// station's area, giving weight 1 and increment 0; otherwise leaves it and
/// gives the weight and years increment that move the site toward the station.
StationWeighting find_station_ratio(StationSource& stations, float site_area,
                                    std::int32_t station_number, float site_years, int i,
                                    const RegionCode& region_code, ProximityStatus& status);

/// The weighting toward `station` for a site of drainage area `site_area` and
/// equivalent years `site_years` at return period `i`, or null-weighting with
/// `status` set to AreaTooDifferent when the areas differ too much. A ratio of
/// exactly 1 takes the limit form of the years increment, (1 − d / (0.5 A)) ·
/// (Y − E), instead of 0 / 0.
StationWeighting weigh_station(const StationRatioRecord& station, float site_area, float site_years,
                               int i, ProximityStatus& status);

/// The values of one return period that the proximity adjustment changes.
struct AdjustedValues {
  float discharge;
  float prediction_variance;
  float sep_log;
  float years_of_record;
};

/// Adjusts return period `i` (counted from 0) of a site of region
/// `region_code` with drainage area `site_area` toward station
/// `station_number`. The lookup may refuse the station and set `status`; the
/// adjustment then runs with weight 1 and increment 0.
void apply_proximity_adjustment(StationSource& stations, float site_area,
                                std::int32_t station_number, int i, const RegionCode& region_code,
                                ProximityStatus& status, AdjustedValues& values);

}  // namespace floodfreq
