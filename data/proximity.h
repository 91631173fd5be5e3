#pragma once

#include <cstdint>

#include "data/station_ratio.h"
#include "report/report_streams.h"
#include "textio/channel.h"

namespace floodfreq {

/// The answers to the nearby-station question that a region keeps from one of
/// its sites to the next: an answer that supplies no value leaves them.
struct ProximityAnswers {
  /// First character of the answer; anything but "y" or "Y" means no.
  char answer = 'N';
  std::int32_t station_number = 0;
};

/// Asks whether to adjust for a nearby gaging station and, on yes, its number.
/// Returns Requested on yes and NotAsked otherwise.
ProximityStatus ask_proximity_station(InputChannel& console_in, OutputChannel& console_out,
                                      ProximityAnswers& answers);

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

/// The closing line of the adjustment by its final status, console first:
/// adjusted, station unknown, area too different, or nothing when not asked.
void write_proximity_message(ReportStreams& streams, ProximityStatus status,
                             std::int32_t station_number);

}  // namespace floodfreq
