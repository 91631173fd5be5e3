// The station table: the file's entries read once and found by number and letter.
#include "api/station_table.h"

namespace floodfreq::api {
namespace {

// Holds station entries in memory behind a hash index, so that a lookup needs no pass through the
// file. Reading keeps the file's order, which the constructor relies on to index the first of
// duplicate entries; find then returns a pointer into the table's own vector.
std::uint64_t key(std::int32_t station_number, char region_letter) {
  // The letter fills the low 8 bits: 1000001 with 'A' (65) gives 256000321.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(station_number)) << 8) |
         static_cast<unsigned char>(region_letter);
}

}  // namespace

StationTable::StationTable(std::vector<StationRatioRecord> entries) : entries_(std::move(entries)) {
  if (entries_.size() > kMostStationEntries) entries_.resize(kMostStationEntries);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // try_emplace leaves an existing key alone, so the earliest entry wins.
    first_.try_emplace(key(entries_[i].station_number, entries_[i].region[0]), i);
  }
}

const StationRatioRecord* StationTable::find(std::int32_t station_number,
                                             char region_letter) const {
  const auto found = first_.find(key(station_number, region_letter));
  return found == first_.end() ? nullptr : &entries_[found->second];
}

std::vector<StationRatioRecord> read_station_entries(
    InputChannel& channel,
    const std::function<void(const StationRatioRecord&, std::int64_t line)>& check) {
  std::vector<StationRatioRecord> entries;
  // Declared outside the loop so that unset values carry over.
  StationRatioRecord entry;
  // The count is tested first, so nothing beyond the limit is read.
  while (entries.size() < kMostStationEntries && read_station_entry(channel, entry)) {
    if (check) check(entry, channel.line_number());
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace floodfreq::api
