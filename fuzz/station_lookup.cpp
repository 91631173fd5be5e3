// Fuzz target: the station-ratio file's lookup on arbitrary file contents.
//
// Input: bytes 0 to 3 give a station number, byte 4 the region letter; the rest
// is the file. Checks that a lookup either gives an entry of that number and
// letter, or none, or ends with the lookup's error reports; that it gives the
// first such entry of the file; and that a lookup gives the same answer again
// after a lookup of another station.

#include <cstdint>
#include <cstring>
#include <optional>

#include "data/station_ratio_file.h"
#include "fuzz/fuzz_support.h"
#include "textio/channel.h"
#include "textio/test_support.h"

namespace {

using floodfreq::StationRatioRecord;
using floodfreq::testing::io_failure_of;
using namespace floodfreq::fuzz;

bool same_record(const StationRatioRecord& a, const StationRatioRecord& b) {
  return a.region == b.region && a.station_number == b.station_number &&
         std::memcmp(&a.drainage_area, &b.drainage_area, sizeof a.drainage_area) == 0 &&
         std::memcmp(a.ratio.data(), b.ratio.data(), sizeof a.ratio) == 0 &&
         std::memcmp(a.years.data(), b.years.data(), sizeof a.years) == 0;
}

// One lookup: the entry found, nothing, or how the run ended.
struct Lookup {
  std::optional<floodfreq::IoFailure> end;
  std::optional<StationRatioRecord> found;
};

Lookup look_up(floodfreq::StationRatioFile& stations, std::int32_t number, char letter) {
  Lookup lookup;
  lookup.end = io_failure_of([&] {
    if (const StationRatioRecord* record = stations.find(number, letter)) lookup.found = *record;
  });
  if (lookup.end) {
    require_failure(*lookup.end, {24, 59, 62});
  } else if (lookup.found) {
    require(lookup.found->station_number == number && lookup.found->region[0] == letter,
            "a lookup gives an entry of another station");
  }
  return lookup;
}

bool same_lookup(const Lookup& a, const Lookup& b) {
  if (a.end != b.end) return false;
  if (a.found.has_value() != b.found.has_value()) return false;
  return !a.found || same_record(*a.found, *b.found);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile file;
  if (size < 5) return 0;
  std::int32_t number;
  std::memcpy(&number, data, sizeof number);
  constexpr char kLetters[] = {'A', 'B', 'P', 'W', 'E', ' ', 'a', '\''};
  const char letter = kLetters[data[4] % sizeof kLetters];
  file.fill(as_text(data + 5, size - 5));

  floodfreq::InputChannel channel(file.fd(), "channel 15, fuzz input");
  floodfreq::StationRatioFile stations(channel);
  const Lookup first = look_up(stations, number, letter);
  look_up(stations, static_cast<std::int32_t>(static_cast<std::uint32_t>(number) + 1u), letter);
  const Lookup again = look_up(stations, number, letter);
  require(same_lookup(first, again), "a lookup depends on the lookups before it");

  // The entry found is the first of that number and letter among those a
  // lookup may read.
  if (first.found) {
    channel.rewind();
    StationRatioRecord entry;
    for (int k = 0; k < floodfreq::kMostStationEntries; ++k) {
      require(floodfreq::read_station_entry(channel, entry), "the entry found is not in the file");
      if (entry.station_number == number && entry.region[0] == letter) {
        require(same_record(entry, *first.found), "a lookup gives a later entry");
        return 0;
      }
    }
    finding("a lookup gives an entry beyond those it may read");
  }
  return 0;
}
