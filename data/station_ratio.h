#pragma once

#include <array>
#include <cstdint>

#include "data/region_code.h"
#include "data/region_model.h"
#include "textio/channel.h"

namespace floodfreq {

/// Name of the station-ratio file, read from the working folder.
inline constexpr const char* kStationRatioFile = "velkarratnew.dat";
/// Entries of the station-ratio file that a lookup may read; later ones are
/// never found.
inline constexpr int kMostStationEntries = 167;

/// One gaging station of the station-ratio file, its fields in the order read.
struct StationRatioRecord {
  /// Region code of the station; only its first character takes part in matching.
  RegionCode region = {' ', ' '};
  std::int32_t station_number = 0;
  /// Drainage area of the station, square miles.
  float drainage_area = 0.0f;
  /// For each return period: the factor on log10 of the discharge at the station.
  std::array<float, kReturnPeriodCount> ratio{};
  /// For each return period: the years of record an estimate at the station carries.
  std::array<float, kReturnPeriodCount> years{};
};

/// The state of the proximity adjustment of the site being estimated.
enum ProximityStatus : int {
  NotAsked = 0,          ///< no adjustment was asked for
  AreaTooDifferent = 1,  ///< the station's drainage area differs too much from the site's
  StationUnknown = 2,    ///< the station was not found
  Requested = 3,         ///< a station was named and no lookup has refused it
};

/// Where the proximity adjustment looks stations up.
class StationSource {
 public:
  virtual ~StationSource() = default;
  /// The first entry, among those a lookup may read, whose station number is
  /// `station_number` and whose region code begins with `region_letter`; null
  /// when there is none.
  virtual const StationRatioRecord* find(std::int32_t station_number, char region_letter) = 0;
};

/// Reads the next entry of the station-ratio file on `channel` into `entry`:
/// one free-form read of its 25 values, a value left unset keeping what `entry`
/// held. False when the file ends before the entry begins; raises the IoFailure
/// 24 when it ends inside the entry and 59 for a value that
/// cannot be read.
bool read_station_entry(InputChannel& channel, StationRatioRecord& entry);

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
