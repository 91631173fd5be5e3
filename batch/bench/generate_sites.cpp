// Writes a sites file of N made-up sites for floodfreq-batch, the same bytes
// for the same arguments on every machine:
//
//   floodfreq-batch-sites COUNT SEED STATION_FILE > sites.csv
//
// The sites take the six regions in turn. Each characteristic is drawn over
// the range of the basins behind the region's equations (the drainage area on
// a logarithmic scale), one in twenty a little outside it. One site in four
// names a gaging station: mostly one of the station file's first entries of
// the region's letter with a drainage area near the station's (some too far
// from it), now and then a station number that is in no file.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "api/site_columns.h"
#include "api/station_table.h"
#include "estimate/regions.h"
#include "textio/io_failure.h"
#include "tools/sample_data/random.h"

namespace floodfreq::batch {
namespace {

using api::characteristic_columns;
using api::read_station_entries;
using api::region_characteristic_columns;
using sample_data::Random;

// Range of a characteristic that its region does not range-check.
constexpr float kReliefLow = 50.0f;
constexpr float kReliefHigh = 2500.0f;
constexpr std::int32_t kUnknownStation = 9999999;

struct Span {
  float low;
  float high;
  /// The least value the region takes (region PU's gate); 0 for none.
  float least = 0.0f;
};

Span span_of(const RegionDefinition& region, std::size_t c) {
  const Characteristic& characteristic = region.asked()[c];
  Span span = characteristic.range_checked ? Span{characteristic.low, characteristic.high}
                                           : Span{kReliefLow, kReliefHigh};
  if (region.gate.applies && static_cast<std::size_t>(region.gate.characteristic) == c) {
    span.least = region.gate.minimum;
  }
  return span;
}

// A value drawn over `span`, one time in twenty up to 15 percent beyond it.
float draw(Random& random, Span span, bool logarithmic) {
  float low = span.low;
  float high = span.high;
  if (random.uniform() < 0.05) {
    const float widen = 0.15f * (high - low);
    low = std::max(low - widen, 0.01f);
    high = high + widen;
  }
  const float u = static_cast<float>(random.uniform());
  const float value = logarithmic ? std::exp(std::log(low) + u * (std::log(high) - std::log(low)))
                                  : low + u * (high - low);
  return std::max(value, span.least);
}

// The station entries of each region letter.
std::vector<const StationRatioRecord*> stations_of(const std::vector<StationRatioRecord>& entries,
                                                   char letter) {
  std::vector<const StationRatioRecord*> found;
  for (const StationRatioRecord& entry : entries) {
    if (entry.region[0] == letter) found.push_back(&entry);
  }
  return found;
}

int generate(long count, std::uint64_t seed, const char* station_file) {
  InputChannel channel(kStationRatioChannel);
  channel.open_existing(station_file);
  const std::vector<StationRatioRecord> entries = read_station_entries(channel);
  Random random(seed);
  std::string out = "site,region";
  const std::span<const Characteristic* const> known = characteristic_columns();
  for (const Characteristic* column : known) {
    out += ',';
    out += column->column;
  }
  out += ",station\r\n";
  for (long i = 0; i < count; ++i) {
    const RegionDefinition& region = kRegions[static_cast<std::size_t>(i) % kRegions.size()];
    const auto columns = region_characteristic_columns(region);
    std::array<float, kMostCharacteristics> values{};
    for (std::size_t c = 0; c < columns.size(); ++c) {
      values[c] = draw(random, span_of(region, c), c == 0);
    }
    std::string station;
    if (random.uniform() < 0.25) {
      const auto candidates = stations_of(entries, region.code[0]);
      if (candidates.empty() || random.uniform() < 0.1) {
        station = std::to_string(kUnknownStation);
      } else {
        const StationRatioRecord& entry = *candidates[static_cast<std::size_t>(
            random.whole(0, static_cast<std::int64_t>(candidates.size()) - 1))];
        station = std::to_string(entry.station_number);
        values[0] = entry.drainage_area * (0.4f + 1.2f * static_cast<float>(random.uniform()));
      }
    }
    char cell[64];
    std::snprintf(cell, sizeof cell, "site-%06ld,%.*s", i + 1, region.code[1] == ' ' ? 1 : 2,
                  region.code.data());
    out += cell;
    for (std::size_t k = 0; k < known.size(); ++k) {
      out += ',';
      for (std::size_t c = 0; c < columns.size(); ++c) {
        if (columns[c] != k) continue;
        // a slope in ft/ft needs more decimals
        const int decimals = known[k]->unit.symbol == kFeetPerFoot.symbol ? 5 : 2;
        std::snprintf(cell, sizeof cell, "%.*f", decimals, static_cast<double>(values[c]));
        out += cell;
      }
    }
    out += ',' + station + "\r\n";
    if (out.size() > (1u << 20)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace
}  // namespace floodfreq::batch

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: floodfreq-batch-sites COUNT SEED STATION_FILE\n");
    return 1;
  }
  try {
    return floodfreq::batch::generate(std::atol(argv[1]), std::strtoull(argv[2], nullptr, 0),
                                      argv[3]);
  } catch (const floodfreq::IoFailure& failure) {
    std::fprintf(stderr, "floodfreq-batch-sites: %s: %s\n", failure.path.c_str(),
                 std::string(floodfreq::error_message(failure.number)).c_str());
    return 1;
  }
}
