// Asking for a nearby gaging station.
#include "driver/proximity_dialog.h"

#include "report/layouts.h"
#include "textio/free_form.h"

namespace floodfreq {

// Holds both ends of the nearby-station exchange: the question put before a site's estimate and
// the line that closes its report. Replies are read straight into the caller's struct, so one that
// supplies no value reuses what is there: after "Y" and 1234567 at one site, two such replies at
// the next choose station 1234567 again.
bool ask_proximity_station(InputChannel& console_in, OutputChannel& console_out,
                           ProximityAnswers& answers) {
  write_free_line(console_out, {" Do you wish to adjust for a nearby gaging"});
  write_free_line(console_out, {"  station on the same stream? (Yes or No)"});
  read_free(console_in, {FreeTarget::text(&answers.answer, 1)});
  // On no, the number is neither asked nor cleared, so it stays for a later yes.
  if (answers.answer != 'y' && answers.answer != 'Y') return false;
  write_free_line(console_out, {" ENTER 7-digit gaging station number of"});
  write_free_line(console_out, {" nearby station."});
  read_free(console_in, {FreeTarget::integer(answers.station_number)});
  return true;
}

void write_proximity_message(ReportStreams& streams, const ProximityAdjustment& adjustment) {
  const std::int32_t station_number = adjustment.station_number();
  // A named station starts out as Adjusted and only a lookup changes that, so the estimates must
  // have run before this status means anything.
  switch (adjustment.status()) {
    case ProximityStatus::Adjusted:
      write_adjusted_line(streams, station_number);
      return;
    case ProximityStatus::UnknownStation:
      write_station_not_found_line(streams, station_number);
      return;
    case ProximityStatus::AreaTooDifferent:
      write_area_too_different_line(streams, station_number);
      return;
    case ProximityStatus::NotAsked:
      return;
  }
}

}  // namespace floodfreq
