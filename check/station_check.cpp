// The checks of the station-ratio file: entries, regions, values and stations listed twice.
#include "check/station_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "check/read_attempt.h"
#include "check/wording.h"
#include "data/station_ratio_file.h"
#include "estimate/regions.h"
#include "estimate/return_periods.h"
#include "textio/listing.h"

namespace floodfreq::check {
namespace {

using Kind = StationEntryValue::Kind;

// What value `index` of an entry is, as the findings name it.
std::string value_name(int index) {
  const StationEntryValue value = station_entry_value(index);
  switch (value.kind) {
    case Kind::Region:
      return "the region code";
    case Kind::StationNumber:
      return "the station number";
    case Kind::DrainageArea:
      return "the drainage area";
    case Kind::Ratio:
      return "the ratio of " + period_text(value.period);
    case Kind::Years:
      break;
  }
  return "the years of record of " + period_text(value.period);
}

// Real value `index` (2 and on) of `entry`.
float& real_value(StationRatioRecord& entry, int index) {
  const StationEntryValue value = station_entry_value(index);
  const auto period = static_cast<std::size_t>(value.period);
  switch (value.kind) {
    case Kind::Ratio:
      return entry.ratio[period];
    case Kind::Years:
      return entry.years[period];
    default:
      return entry.drainage_area;
  }
}
float real_value(const StationRatioRecord& entry, int index) {
  return real_value(const_cast<StationRatioRecord&>(entry), index);
}

// An entry whose every real is NaN, which no value of the file reads as: a NaN
// after the read is a value the entry left unset.
StationRatioRecord unset_entry(const StationRatioRecord& previous) {
  StationRatioRecord entry = previous;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  entry.drainage_area = nan;
  entry.ratio.fill(nan);
  entry.years.fill(nan);
  return entry;
}

bool is_region_letter(char letter) {
  for (const RegionDefinition& region : kRegions) {
    if (region.code[0] == letter) return true;
  }
  return false;
}

// The first letters of the regions' codes, each once: "A, B, P, W or E".
std::string region_letters() {
  std::vector<std::string> letters;
  for (const RegionDefinition& region : kRegions) {
    const std::string letter(1, region.code[0]);
    if (std::find(letters.begin(), letters.end(), letter) == letters.end()) {
      letters.push_back(letter);
    }
  }
  return listing(letters, " or ");
}

class StationCheck {
 public:
  StationCheck(const std::string& path, FileFindings& findings)
      : path_(path), findings_(findings), channel_(kStationRatioChannel) {}

  bool run() {
    if (const auto failed = attempt([&] { channel_.open_existing(path_); })) {
      findings_.error(0, "unreadable", "the file cannot be read: " + error_text(failed->number));
      return false;
    }
    for (;;) {
      const std::optional<bool> more = read_next_entry();
      if (!more) return false;
      if (!*more) break;
    }
    report_entries_past_limit();
    return true;
  }

 private:
  // Reads and checks the next entry: true when there was one (read or not),
  // false at the end, nothing when the system refuses to read the file.
  std::optional<bool> read_next_entry() {
    StationRatioRecord entry = unset_entry(previous_);
    FreeReadTrace trace;
    bool found = false;
    const auto failed = attempt([&] { found = read_station_entry(channel_, entry, trace); });
    if (failed && is_unreadable_file(*failed)) {
      findings_.error(failed->line, "unreadable",
                      "the file cannot be read: " + error_text(failed->number));
      return std::nullopt;
    }
    if (!failed && !found) return false;
    ++entries_;
    const bool read_by_lookups = entries_ <= kMostStationEntries;
    if (!read_by_lookups) {
      if (first_past_limit_ == 0) first_past_limit_ = trace.first_line;
      return !failed || failed->number != kEndOfFile;
    }
    last_line_read_ = failed ? failed->line : channel_.line_number();
    if (failed) {
      report_failure(*failed, trace);
      return failed->number != kEndOfFile;
    }
    take_unset_values(entry, trace.first_line);
    check_entry(entry, trace.first_line);
    previous_ = entry;
    return true;
  }

  // Gives each value that the entry left unset the previous entry's value, as a
  // lookup's read does (0 for the first entry), with a warning.
  void take_unset_values(StationRatioRecord& entry, std::int64_t line) {
    const std::string station = "station " + std::to_string(entry.station_number);
    for (int index = 2; index < kStationEntryValues; ++index) {
      float& value = real_value(entry, index);
      if (!std::isnan(value)) continue;
      value = real_value(previous_, index);
      findings_.warning(line, "value-unset",
                        value_name(index) + " of " + station +
                            " is left unset (by a comma, a slash or a repeat count without a "
                            "value): the entry keeps the previous entry's value, " +
                            value_text(value));
    }
  }

  void report_failure(const ReadFailure& failed, const FreeReadTrace& trace) {
    const int index = static_cast<int>(trace.targets_passed);
    const std::string value = value_name(index) + " (the " + ordinal(trace.targets_passed) +
                              " of its " + std::to_string(kStationEntryValues) + " values)";
    const std::string entry =
        trace.first_line > 0 ? "the entry that begins at line " + std::to_string(trace.first_line)
                             : "the entry";
    if (failed.number == kEndOfFile) {
      findings_.error(failed.line, "entry-cut-short",
                      "the file ends inside " + entry + ": " + value + " and what follows are " +
                          "missing: " + error_text(failed.number) + " when a lookup reaches it");
    } else {
      findings_.error(failed.line, "not-a-number",
                      value + " of " + entry + not_a_number(failed.number) +
                          error_text(failed.number) + " when a lookup reaches it");
    }
  }

  void check_entry(const StationRatioRecord& entry, std::int64_t line) {
    const std::string station = "station " + std::to_string(entry.station_number);
    if (!is_region_letter(entry.region[0])) {
      findings_.error(line, "region-unknown",
                      "the region code " + code_text(entry.region) + " of " + station +
                          " begins with no region's letter (" + region_letters() +
                          ", upper case): no lookup finds it");
    }
    for (int index = 2; index < kStationEntryValues; ++index)
      check_value(entry, index, station, line);
    check_ratios_of_one(entry, station, line);
    const auto key = std::pair(entry.station_number, entry.region[0]);
    const auto [first, inserted] = first_line_of_.try_emplace(key, line);
    if (!inserted) {
      findings_.warning(line, "station-repeated",
                        station + " is listed again under a region code beginning with " +
                            quoted(std::string_view(&entry.region[0], 1)) + " (first at line " +
                            std::to_string(first->second) +
                            "): lookups only ever use the first entry");
    }
  }

  void check_value(const StationRatioRecord& entry, int index, const std::string& station,
                   std::int64_t line) {
    const float value = real_value(entry, index);
    const std::string name = value_name(index) + " of " + station;
    if (std::isinf(value)) {
      findings_.error(line, "not-finite",
                      name + " is not finite (" + value_text(value) +
                          ": the number is too large for single precision)");
    } else if (!(value > 0.0f)) {
      findings_.error(line, "not-positive", name + " is not positive (" + value_text(value) + ")");
    }
  }

  // One warning for the ratios of exactly 1 of an entry, naming their return periods.
  void check_ratios_of_one(const StationRatioRecord& entry, const std::string& station,
                           std::int64_t line) {
    std::string periods;
    int count = 0;
    for (std::size_t j = 0; j < entry.ratio.size(); ++j) {
      if (entry.ratio[j] != 1.0f) continue;
      periods += (count++ > 0 ? ", " : "") + value_text(kReturnPeriods[j].years);
    }
    if (count == 0) return;
    findings_.warning(line, "ratio-one",
                      "the ratio of " + station + " is exactly 1 for the " + periods + "-year " +
                          (count == 1 ? "return period" : "return periods") +
                          ": the years increment takes its limit form, (1 - d / (0.5 A)) (Y - E), "
                          "instead of 0 / 0");
  }

  void report_entries_past_limit() {
    if (entries_ <= kMostStationEntries) return;
    const std::int64_t past = entries_ - kMostStationEntries;
    findings_.warning(first_past_limit_, "entries-past-limit",
                      std::to_string(past) + (past == 1 ? " entry" : " entries") +
                          " from this line on come after the " +
                          std::to_string(kMostStationEntries) +
                          "th: lookups stop reading after line " + std::to_string(last_line_read_) +
                          " and never find " + (past == 1 ? "it" : "them"));
  }

  const std::string& path_;
  FileFindings& findings_;
  InputChannel channel_;
  StationRatioRecord previous_;
  std::int64_t entries_ = 0;
  std::int64_t first_past_limit_ = 0;
  std::int64_t last_line_read_ = 0;
  std::map<std::pair<std::int32_t, char>, std::int64_t> first_line_of_;
};

}  // namespace

bool check_station_file(const std::string& path, FileFindings& findings) {
  return StationCheck(path, findings).run();
}

}  // namespace floodfreq::check
