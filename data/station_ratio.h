// The station-ratio file: its entries, and where the proximity adjustment looks them up.
#pragma once

#include <array>
#include <cstdint>

#include "data/region_code.h"
#include "data/region_model.h"

namespace floodfreq {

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

/// Where the proximity adjustment looks stations up.
class StationSource {
 public:
  virtual ~StationSource() = default;
  /// The first entry, among those a lookup may read, whose station number is
  /// `station_number` and whose region code begins with `region_letter`; null
  /// when there is none.
  virtual const StationRatioRecord* find(std::int32_t station_number, char region_letter) = 0;
};

}  // namespace floodfreq
