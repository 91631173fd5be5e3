// Micro-benchmarks of the program's hot paths: the free-form read of a
// station-file entry (parsed, or reused), the real-field formatter and one
// site's estimate.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/regression_data_file.h"
#include "data/station_ratio_file.h"
#include "estimate/regions.h"
#include "estimate/site_estimate.h"
#include "textio/field_format.h"

namespace floodfreq {
namespace {

// Registers benchmarks whose setup, such as opening a channel or loading a region model, stays
// ahead of the timed loop. The two station-entry benchmarks share one loop and differ only in the
// ReadReuse mode, so the gap between their rates is what reuse saves. The formatter and the
// estimate work on fixed values held in memory.
const std::string kExamples = FLOODFREQ_EXAMPLES_DIR;

// Reads the station file's entries over and over; with ReadReuse::On every
// pass after the first reuses the entries of the one before.
void read_station_entries(benchmark::State& state, ReadReuse reuse) {
  InputChannel channel(kStationRatioChannel, reuse);
  channel.open_existing(kExamples + "/velkarratnew.dat");
  StationRatioRecord entry;
  std::int64_t entries = 0;
  for (auto _ : state) {
    // A failed read is taken as the end of the file: the channel rewinds and reads again in the
    // same iteration, so the iteration still counts one entry and the rewind is part of the
    // timing.
    if (!read_station_entry(channel, entry)) {
      channel.rewind();
      read_station_entry(channel, entry);
    }
    benchmark::DoNotOptimize(entry.drainage_area);
    ++entries;
  }
  const auto size = std::filesystem::file_size(kExamples + "/velkarratnew.dat");
  // Items are single values, 25 to an entry, not entries. The bytes are an average: the file size
  // over 186, remainder dropped, for each entry read.
  state.SetItemsProcessed(entries * 25);
  state.SetBytesProcessed(entries * static_cast<std::int64_t>(size / 186));
  state.counters["values"] =
      benchmark::Counter(static_cast<double>(entries * 25), benchmark::Counter::kIsRate);
}

void BM_ReadStationEntry(benchmark::State& state) {
  read_station_entries(state, ReadReuse::Off);
}
BENCHMARK(BM_ReadStationEntry);

void BM_ReuseStationEntry(benchmark::State& state) {
  read_station_entries(state, ReadReuse::On);
}
BENCHMARK(BM_ReuseStationEntry);

void BM_FormatRealField(benchmark::State& state) {
  const std::array<float, 8> values = {1.25f,   12300.0f, 45.3f,  12.87f,
                                       0.1873f, 523.456f, 0.125f, 99999.5f};
  char field[12];
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask 7 wraps the index over the eight values (8 & 7 is 0), so it must change with the
    // array's size, which has to stay a power of two.
    format_real_field(field, values[i++ & 7], 12, 2);
    benchmark::DoNotOptimize(field);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatRealField);

void BM_SiteEstimate(benchmark::State& state) {
  const RegionDefinition& region = *find_region(region_code("A "));
  RegionModel model;
  InputChannel channel(kRegressionDataChannel);
  load_region_model(channel, region.code, region.p, model, kExamples + "/mdregdat.txt");
  const Characteristics characteristics = {8.0f, 0.12f, 0.0f};
  for (auto _ : state) {
    // Built inside the loop so that one item covers a whole site: the construction and the
    // estimates of every return period.
    SiteEstimate site(region, model, characteristics, {});
    for (int i = 0; i < kReturnPeriodCount; ++i) {
      const EstimateRow row = site.estimate(i);
      benchmark::DoNotOptimize(row);
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SiteEstimate);

}  // namespace
}  // namespace floodfreq

BENCHMARK_MAIN();
