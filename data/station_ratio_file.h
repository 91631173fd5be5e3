// The station-ratio file: its name and the read of one entry.
#pragma once

#include "data/data_folder.h"
#include "data/station_ratio.h"
#include "textio/channel.h"
#include "textio/free_form.h"

namespace floodfreq {

/// Reads the next entry of the station-ratio file on `channel` into `entry`:
/// one free-form read of its 25 values, a value left unset keeping what `entry`
/// held. False when the file ends before the entry begins; raises the IoFailure
/// 24 when it ends inside the entry and 59 for a value that
/// cannot be read.
bool read_station_entry(InputChannel& channel, StationRatioRecord& entry);
/// read_station_entry, noting in `trace` where the entry's values came from.
bool read_station_entry(InputChannel& channel, StationRatioRecord& entry, FreeReadTrace& trace);

/// Number of values of a station entry.
inline constexpr int kStationEntryValues = 3 + 2 * kReturnPeriodCount;

/// What a value of a station entry is: its kind, and for a ratio or a year
/// count its return period.
struct StationEntryValue {
  enum class Kind : std::uint8_t { Region, StationNumber, DrainageArea, Ratio, Years };
  Kind kind;
  /// The return period (from 0) of a ratio or a year count.
  int period;
};

/// What value `index` (from 0) of a station entry is.
constexpr StationEntryValue station_entry_value(int index) {
  using Kind = StationEntryValue::Kind;
  if (index == 0) return {Kind::Region, 0};
  if (index == 1) return {Kind::StationNumber, 0};
  if (index == 2) return {Kind::DrainageArea, 0};
  return {(index - 3) % 2 == 0 ? Kind::Ratio : Kind::Years, (index - 3) / 2};
}

/// The station-ratio file, open on its channel for the whole run and scanned
/// from its first entry by every lookup. Each entry is one free-form read of 25
/// values; a value that an entry leaves unset keeps the previous entry's (the
/// first entry of a lookup starts from an empty record, so that nothing of one
/// lookup is carried into the next). The
/// file may end where an entry would begin (the station is then unknown); an
/// entry cut short by the end of the file raises the IoFailure 24.
class StationRatioFile : public StationSource {
 public:
  explicit StationRatioFile(InputChannel& channel) : channel_(channel) {}
  const StationRatioRecord* find(std::int32_t station_number, char region_letter) override;

 private:
  InputChannel& channel_;
  StationRatioRecord entry_;
};

}  // namespace floodfreq
