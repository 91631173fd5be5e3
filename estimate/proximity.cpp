// The proximity adjustment: the station's weighting of each return period.
#include "estimate/proximity.h"

#include <cmath>

#include "estimate/checked_math.h"

namespace floodfreq {

// Moves a site's estimates toward a nearby station, one return period at a time. adjust() has
// look_up() fetch the station's record, weigh_station() turns areas, ratio and years into a weight
// and an increment, and adjust() applies both. status_ links the calls: once a lookup refuses the
// station, later calls return at once.
StationWeighting weigh_station(const StationRatioRecord& station, float site_area, float site_years,
                               int i, ProximityStatus& status) {
  const float difference = std::fabs(site_area - station.drainage_area);
  const float half_area = 0.5f * station.drainage_area;
  if (half_area < difference) {
    status = ProximityStatus::AreaTooDifferent;
    return {};
  }
  const float ratio = station.ratio[static_cast<std::size_t>(i)];
  const float years = station.years[static_cast<std::size_t>(i)];
  StationWeighting weighting;
  // Falls in a straight line from the ratio at equal areas to 1 at the limit. With ratio 1.05,
  // station area 20 and site area 25 it is 1.05 - 0.05 * 5 / 10 = 1.025.
  weighting.weight = ratio - ((ratio - 1.0f) * difference) / half_area;
  if (ratio == 1.0f) {
    weighting.years_increment = (1.0f - difference / half_area) * (years - site_years);
  } else {
    // The weights' quotient is the share of the ratio's excess that is left. In the same example
    // it is 0.5, so 40 station years against 12 site years add 14.
    weighting.years_increment = ((weighting.weight - 1.0f) * (years - site_years)) / (ratio - 1.0f);
  }
  return weighting;
}

ProximityAdjustment::ProximityAdjustment(StationSource& stations, std::int32_t station_number,
                                         char region_letter, float site_area)
    : stations_(&stations),
      station_number_(station_number),
      region_letter_(region_letter),
      site_area_(site_area),
      status_(ProximityStatus::Adjusted) {}

StationWeighting ProximityAdjustment::look_up(int i, float site_years) {
  const StationRatioRecord* station = stations_->find(station_number_, region_letter_);
  // Stored before the area is checked, so a station refused for its area still has its entry.
  entry_ = station;
  if (station == nullptr) {
    status_ = ProximityStatus::UnknownStation;
    return {};
  }
  return weigh_station(*station, site_area_, site_years, i, status_);
}

void ProximityAdjustment::adjust(int i, AdjustedValues& values) {
  // Cleared first, so that weighting() does not show an earlier period's values after the early
  // return.
  weighting_ = {};
  if (status_ != ProximityStatus::Adjusted) return;
  const MathStep where{EstimateStep::ProximityAdjustment, -1, i};
  // A lookup that refuses the station returns weight 1 and increment 0, so the steps below still
  // run once and leave the values the same but for rounding.
  const StationWeighting weighting = look_up(i, values.years_of_record);
  weighting_ = weighting;
  // The weight multiplies the logarithm and so acts as a power: 1000 with weight 1.1 becomes
  // 10^3.3, about 1995.
  const float log_discharge = weighting.weight * checked_log10(values.discharge, where);
  values.discharge = std::pow(10.0f, log_discharge);
  const float years = values.years_of_record;
  // Scales the variance by old years over new: 0.04 with 10 years and an increment of 40 becomes
  // 0.4 / 50 = 0.008.
  values.prediction_variance =
      (years * values.prediction_variance) / (weighting.years_increment + years);
  values.sep_log = checked_sqrt(values.prediction_variance, where);
  values.years_of_record = weighting.years_increment + years;
}

}  // namespace floodfreq
