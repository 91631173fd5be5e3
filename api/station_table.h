// The entries of the station-ratio file held in memory and found as the
// console program's lookup finds them in the file.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "data/station_ratio_file.h"

namespace floodfreq::api {

/// The entries of the station-ratio file held in memory, looked up as the
/// console program looks them up in the file: the first entry whose station
/// number matches and whose region code begins with the site's region letter.
/// Lookups change nothing: one table serves any number of threads.
class StationTable {
 public:
  StationTable() = default;
  /// A table of `entries`, in the file's order; only the first
  /// kMostStationEntries of them can be found.
  explicit StationTable(std::vector<StationRatioRecord> entries);

  /// The entry the file's lookup would find; null when it finds none.
  const StationRatioRecord* find(std::int32_t station_number, char region_letter) const;

  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<StationRatioRecord> entries_;
  // Index of the first entry of each station number and region letter.
  std::unordered_map<std::uint64_t, std::size_t> first_;
};

/// The table as a source of stations for one estimate's proximity adjustment.
class TableStations : public StationSource {
 public:
  explicit TableStations(const StationTable& table) : table_(table) {}
  const StationRatioRecord* find(std::int32_t station_number, char region_letter) override {
    return table_.find(station_number, region_letter);
  }

 private:
  const StationTable& table_;
};

/// Reads the entries of the station-ratio file on `channel` (open at its
/// start) as the console program's lookup reads them: one free-form read per
/// entry, at most kMostStationEntries, a value that an entry leaves unset
/// keeping the previous entry's, until the file ends between two entries. Raises
/// the IoFailure that lookup raises for an entry cut short or a value that
/// cannot be read. `check`, when given, sees each entry and the line it ends
/// on before the entry is kept.
std::vector<StationRatioRecord> read_station_entries(
    InputChannel& channel,
    const std::function<void(const StationRatioRecord&, std::int64_t line)>& check = {});

}  // namespace floodfreq::api
