// The nearby-station question and the answers a region keeps.
#pragma once

#include <cstdint>

#include "estimate/proximity.h"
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
/// True on yes.
bool ask_proximity_station(InputChannel& console_in, OutputChannel& console_out,
                           ProximityAnswers& answers);

/// The closing line of `adjustment` by its final status, console first:
/// adjusted, station unknown, area too different, or nothing when not asked.
void write_proximity_message(ReportStreams& streams, const ProximityAdjustment& adjustment);

}  // namespace floodfreq
