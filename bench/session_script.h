// The scripted session of the benchmark: its answers and its data files.
#pragma once

#include <string>

namespace floodfreq::bench {

/// The scripted session of the benchmark: how many sites, and the files it reads.
struct SessionScript {
  int sites = 0;
  /// Sites that name a nearby station, each making one lookup of the station file.
  int lookups = 0;
};

/// Writes the benchmark's working folder `folder`: answers.txt, the typed
/// answers of `sites` sites of the regions in turn, each characteristic within
/// its observed range (every second block of
/// six naming the station that is the last of the station file), mdregdat.txt
/// (a copy of `regression_data`) and velkarratnew.dat (the first 180 entries of
/// `station_ratios`). The same files every time.
SessionScript write_session(const std::string& folder, int sites,
                            const std::string& regression_data, const std::string& station_ratios);

}  // namespace floodfreq::bench
