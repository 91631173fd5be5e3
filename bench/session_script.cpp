// The benchmark's scripted session: the answers of many sites of every region.
#include "bench/session_script.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "estimate/regions.h"

namespace floodfreq::bench {
namespace {

constexpr int kStationEntries = 180;

// Typed values of a characteristic that the region does not range-check.
constexpr float kUncheckedLow = 200.0f;
constexpr float kUncheckedHigh = 2500.0f;

// A value of `characteristic` at fraction `step` of its observed range, kept
// a little inside the range's ends.
float value_at(const Characteristic& characteristic, float step) {
  const float low = characteristic.range_checked ? characteristic.low : kUncheckedLow;
  const float high = characteristic.range_checked ? characteristic.high : kUncheckedHigh;
  return low + (high - low) * (0.02f + 0.96f * step);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path);
}

// The first `count` lines of `text`, and the station number of the last one.
std::string first_lines(const std::string& text, int count, std::string& last_station) {
  std::size_t end = 0;
  std::size_t last_start = 0;
  for (int line = 0; line < count; ++line) {
    last_start = end;
    end = text.find('\n', end);
    if (end == std::string::npos) throw std::runtime_error("the station file is too short");
    ++end;
  }
  // The entry starts with its quoted region code; the station number follows.
  const std::string line = text.substr(last_start, end - last_start);
  const std::size_t close = line.find('\'', line.find('\'') + 1);
  std::istringstream(line.substr(close + 1)) >> last_station;
  return text.substr(0, end);
}

}  // namespace

SessionScript write_session(const std::string& folder, int sites,
                            const std::string& regression_data, const std::string& station_ratios) {
  write_file(folder + "/mdregdat.txt", read_file(regression_data));
  std::string station;
  write_file(folder + "/velkarratnew.dat",
             first_lines(read_file(station_ratios), kStationEntries, station));

  SessionScript script;
  script.sites = sites;
  std::string answers = "report.txt\n";
  char number[32];
  for (int site = 0; site < sites; ++site) {
    const RegionDefinition& region = kRegions[static_cast<std::size_t>(site) % kRegions.size()];
    answers += code_text(region);
    answers += '\n';
    // A fraction that walks through the range, different for every site.
    const float step = static_cast<float>((site * 7919) % 1000) / 1000.0f;
    for (const Characteristic& characteristic : region.asked()) {
      std::snprintf(number, sizeof number, "%.5g\n",
                    static_cast<double>(value_at(characteristic, step)));
      answers += number;
    }
    if ((site / 6) % 2 == 1) {
      answers += "y\n" + station + "\n";
      ++script.lookups;
    } else {
      answers += "n\n";
    }
    answers += site + 1 < sites ? "y\n" : "n\n";
  }
  write_file(folder + "/answers.txt", answers);
  return script;
}

}  // namespace floodfreq::bench
