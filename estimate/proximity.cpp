#include "estimate/proximity.h"

#include <cmath>

#include "estimate/checked_math.h"

namespace floodfreq {

StationWeighting weigh_station(const StationRatioRecord& station, float site_area, float site_years,
                               int i, ProximityStatus& status) {
  const float difference = std::fabs(site_area - station.drainage_area);
  const float half_area = 0.5f * station.drainage_area;
  if (half_area < difference) {
    status = AreaTooDifferent;
    return {};
  }
  const float ratio = station.ratio[static_cast<std::size_t>(i)];
  const float years = station.years[static_cast<std::size_t>(i)];
  StationWeighting weighting;
  weighting.weight = ratio - ((ratio - 1.0f) * difference) / half_area;
  if (ratio == 1.0f) {
    weighting.years_increment = (1.0f - difference / half_area) * (years - site_years);
  } else {
    weighting.years_increment = ((weighting.weight - 1.0f) * (years - site_years)) / (ratio - 1.0f);
  }
  return weighting;
}

StationWeighting find_station_ratio(StationSource& stations, float site_area,
                                    std::int32_t station_number, float site_years, int i,
                                    const RegionCode& region_code, ProximityStatus& status) {
  const StationRatioRecord* station = stations.find(station_number, region_code[0]);
  if (station == nullptr) {
    status = StationUnknown;
    return {};
  }
  return weigh_station(*station, site_area, site_years, i, status);
}

void apply_proximity_adjustment(StationSource& stations, float site_area,
                                std::int32_t station_number, int i, const RegionCode& region_code,
                                ProximityStatus& status, AdjustedValues& values) {
  const StationWeighting weighting = find_station_ratio(
      stations, site_area, station_number, values.years_of_record, i, region_code, status);
  const float log_discharge =
      weighting.weight *
      checked_log10(values.discharge, {EstimateStep::ProximityAdjustment, -1, i});
  values.discharge = std::pow(10.0f, log_discharge);
  const float years = values.years_of_record;
  values.prediction_variance =
      (years * values.prediction_variance) / (weighting.years_increment + years);
  values.sep_log =
      checked_sqrt(values.prediction_variance, {EstimateStep::ProximityAdjustment, -1, i});
  values.years_of_record = weighting.years_increment + years;
}

}  // namespace floodfreq
