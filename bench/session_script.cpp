#include "bench/session_script.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace floodfreq::bench {
namespace {

constexpr int kStationEntries = 180;

// The answers of one region's site: its code and characteristics, each within
// the region's observed range and varying from site to site.
struct RegionAnswers {
  const char* code;
  int count;
  std::array<float, 3> low;
  std::array<float, 3> high;
};

constexpr RegionAnswers kRegions[] = {
    {"A", 2, {1.0f, 0.07f, 0.0f}, {250.0f, 0.22f, 0.0f}},
    {"B", 3, {0.5f, 0.0f, 200.0f}, {700.0f, 90.0f, 2500.0f}},
    {"PR", 2, {0.5f, 5.0f, 0.0f}, {250.0f, 75.0f, 0.0f}},
    {"PU", 2, {0.5f, 11.0f, 0.0f}, {100.0f, 42.0f, 0.0f}},
    {"WC", 3, {0.2f, 0.0f, 2.5f}, {340.0f, 36.0f, 26.0f}},
    {"EC", 3, {2.5f, 5.2f, 0.0f}, {110.0f, 43.0f, 49.0f}},
};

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
    const RegionAnswers& region = kRegions[site % 6];
    answers += region.code;
    answers += '\n';
    // A fraction that walks through the range, different for every site.
    const float step = static_cast<float>((site * 7919) % 1000) / 1000.0f;
    for (int c = 0; c < region.count; ++c) {
      const float value = region.low[c] + (region.high[c] - region.low[c]) * step;
      std::snprintf(number, sizeof number, "%.3f\n", static_cast<double>(value));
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
