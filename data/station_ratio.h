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
/// held. False when the file ends before the entry begins; the run ends with
/// error 24 when it ends inside the entry and with error 59 for a value that
/// cannot be read.
bool read_station_entry(InputChannel& channel, StationRatioRecord& entry);

/// The station-ratio file, open on its channel for the whole run and scanned
/// from its first entry by every lookup. Each entry is one free-form read of 25
/// values; a value that an entry leaves unset keeps the previous entry's (the
/// first entry of a lookup starts from an empty record, so that nothing of one
/// lookup is carried into the next). The
/// file may end where an entry would begin (the station is then unknown); an
/// entry cut short by the end of the file ends the run with error 24.
class StationRatioFile : public StationSource {
 public:
  explicit StationRatioFile(InputChannel& channel) : channel_(channel) {}
  const StationRatioRecord* find(std::int32_t station_number, char region_letter) override;

 private:
  InputChannel& channel_;
  StationRatioRecord entry_;
};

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

}  // namespace floodfreq
