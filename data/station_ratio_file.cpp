// Reading the station-ratio file's entries and looking a station up in it.
#include "data/station_ratio_file.h"

#include "textio/free_form.h"

namespace floodfreq {

bool read_station_entry(InputChannel& channel, StationRatioRecord& entry) {
  FreeReadTrace trace;
  return read_station_entry(channel, entry, trace);
}

bool read_station_entry(InputChannel& channel, StationRatioRecord& entry, FreeReadTrace& trace) {
  std::array<FreeTarget, kStationEntryValues> targets;
  targets[0] = FreeTarget::text(entry.region.data(), 2);
  targets[1] = FreeTarget::integer(entry.station_number);
  targets[2] = FreeTarget::real(entry.drainage_area);
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    targets[3 + 2 * i] = FreeTarget::real(entry.ratio[i]);
    targets[4 + 2 * i] = FreeTarget::real(entry.years[i]);
  }
  return read_free_unless_ended(channel, targets, trace);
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

}  // namespace floodfreq
