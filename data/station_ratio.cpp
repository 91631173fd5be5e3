/*
 * Looks a gaging station up by number and region letter, then scales its ratio and years of record
 * to a site by how far the two drainage areas differ. A lookup rewinds the channel and reads entry
 * after entry into one record, to which it returns a pointer; the weighting uses that record at
 * once, before another lookup overwrites it. Failures are told through the status argument, which
 * success leaves untouched.
 */
#include "data/station_ratio.h"

#include <cmath>

#include "textio/free_form.h"

namespace floodfreq {

bool read_station_entry(InputChannel& channel, StationRatioRecord& entry) {
  std::array<FreeTarget, 3 + 2 * kReturnPeriodCount> targets;
  targets[0] = FreeTarget::text(entry.region.data(), 2);
  targets[1] = FreeTarget::integer(entry.station_number);
  targets[2] = FreeTarget::real(entry.drainage_area);
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    targets[3 + 2 * i] = FreeTarget::real(entry.ratio[i]);
    targets[4 + 2 * i] = FreeTarget::real(entry.years[i]);
  }
  return read_free_unless_ended(channel, targets);
}

const StationRatioRecord* StationRatioFile::find(std::int32_t station_number, char region_letter) {
  channel_.rewind();
  // Every lookup starts afresh: a value that the first entries leave unset is
  // that of an empty entry, never one read by an earlier lookup.
  entry_ = StationRatioRecord{};
  for (int entry = 0; entry < kMostStationEntries; ++entry) {
    if (!read_station_entry(channel_, entry_)) return nullptr;
    if (entry_.station_number == station_number && entry_.region[0] == region_letter) {
      return &entry_;
    }
  }
  return nullptr;
}

StationWeighting weigh_station(const StationRatioRecord& station, float site_area, float site_years,
                               int i, ProximityStatus& status) {
  const float difference = std::fabs(site_area - station.drainage_area);
  const float half_area = 0.5f * station.drainage_area;
  // A difference of exactly half the station's area still passes and gives a weight of 1.
  if (half_area < difference) {
    status = AreaTooDifferent;
    return {};
  }
  const float ratio = station.ratio[static_cast<std::size_t>(i)];
  const float years = station.years[static_cast<std::size_t>(i)];
  StationWeighting weighting;
  // Falls linearly from the station's ratio at equal areas: for a station of 100 with ratio 1.2
  // and a site of 125 it is 1.2 - 0.2 * 25 / 50 = 1.1.
  weighting.weight = ratio - ((ratio - 1.0f) * difference) / half_area;
  // A ratio of 1 would make the other branch divide by zero. Both give the same share of the
  // years: at the areas above, 40 years against 10 give 0.5 * 30 = 15 here and 0.1 * 30 / 0.2 = 15
  // there.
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

}  // namespace floodfreq
