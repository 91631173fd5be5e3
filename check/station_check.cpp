// The checks of the station-ratio file: its text, and every entry read as a
// lookup reads it.
#include "check/station_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "check/file_text.h"
#include "check/model_checks.h"
#include "check/read_attempt.h"
#include "check/text_faults.h"
#include "check/unread_values.h"
#include "check/wording.h"
#include "data/station_ratio_file.h"
#include "estimate/regions.h"
#include "estimate/return_periods.h"
#include "textio/listing.h"

namespace floodfreq::check {
namespace {

using Kind = StationEntryValue::Kind;
using EntryPlaces = std::array<FreeValuePlace, kStationEntryValues>;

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
  // Indexes 0 and 1 are not reals and would fall through to the drainage area, so callers start
  // their loops at 2.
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
  // The cast only lets both overloads share one switch: the value is copied out and the entry is
  // not written to.
  return real_value(const_cast<StationRatioRecord&>(entry), index);
}

// An entry whose every real is NaN, which no value of the file reads as: a NaN
// after the read is a value the entry left unset.
StationRatioRecord unset_entry(const StationRatioRecord& previous) {
  // The copy carries over the previous region code and station number, which have no NaN to mark
  // them; only the reals are marked below.
  StationRatioRecord entry = previous;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  entry.drainage_area = nan;
  entry.ratio.fill(nan);
  entry.years.fill(nan);
  return entry;
}

bool is_region_letter(char letter) {
  for (const RegionDefinition& region : kRegions) {
    // Only the first character counts, and case matters: a lower-case letter does not match an
    // upper-case code.
    if (region.code[0] == letter) return true;
  }
  return false;
}

// The first letters of the regions' codes, each once: "A, B, P, W or E".
std::string region_letters() {
  std::vector<std::string> letters;
  for (const RegionDefinition& region : kRegions) {
    const std::string letter(1, region.code[0]);
    // Several codes may share a letter, so it is added only when not yet listed; the letters keep
    // the order of kRegions.
    if (std::find(letters.begin(), letters.end(), letter) == letters.end()) {
      letters.push_back(letter);
    }
  }
  return listing(letters, " or ");
}

// The plausible values of a ratio and of a year count: outside them, a value
// is most likely mistyped.
struct PlausibleRange {
  Kind kind;
  float low;
  float high;
  const char* code;
};
// Both bounds belong to the range: a ratio of 1.5 passes and 1.6 is reported. The lower bound 0
// for years never decides, since check_plausible skips values that are not positive.
constexpr PlausibleRange kPlausible[] = {
    {Kind::Ratio, 0.5f, 1.5f, "ratio-out-of-range"},
    {Kind::Years, 0.0f, 200.0f, "years-out-of-range"},
};

// Whether the first item on `line` from `column` on could begin an entry: a
// region code, quoted or written bare.
bool begins_an_entry(std::string_view line, std::size_t column) {
  if (column == 0 || column > line.size()) return false;
  // Columns count from 1 and string indexes from 0. With two blanks before a quote, the first
  // non-blank index is 2 and the column must be 3; an item further along the line cannot begin an
  // entry.
  if (line.find_first_not_of(" \t") != column - 1) return false;
  const char c = line[column - 1];
  return c == '\'' || c == '"' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Makes one pass over one file, so an object serves for a single run(). Entries come from
// channel_, while text_ holds the same lines for the text checks and for quoting. previous_ is
// carried from entry to entry because an unset value takes the one before it. The path and the
// findings are held by reference and must outlive the object.
class StationCheck {
 public:
  StationCheck(const std::string& path, FileFindings& findings)
      : path_(path), findings_(findings), channel_(kStationRatioChannel) {}

  bool run() {
    if (const auto failed = attempt([&] {
          text_ = read_file_lines(path_, kStationRatioChannel);
          channel_.open_existing(path_);
        })) {
      findings_.error(failed->line, "unreadable",
                      "the file cannot be read: " + error_text(failed->number));
      return false;
    }
    check_text_faults(text_, findings_);
    for (;;) {
      // No value means that the file could not be read and ends the whole check with false; a
      // contained false is the ordinary end of the entries. The optional must therefore be tested
      // before it is dereferenced.
      const std::optional<bool> more = read_next_entry();
      if (!more) return false;
      if (!*more) break;
    }
    // Entries whose read failed are counted too, so a file with nothing but broken entries gets
    // their own errors and not this one.
    if (entries_ == 0) {
      findings_.error(0, "no-entries",
                      "the file holds no station entry: no lookup finds a station, and every "
                      "adjustment asked for is refused as for an unknown station");
    }
    // This waits for the end of the loop because the message gives the total number of entries
    // past the limit.
    report_entries_past_limit();
    return true;
  }

 private:
  // Reads and checks the next entry: true when there was one (read or not),
  // false at the end, nothing when the system refuses to read the file.
  std::optional<bool> read_next_entry() {
    StationRatioRecord entry = unset_entry(previous_);
    FreeReadTrace trace;
    EntryPlaces places{};
    // The read gets places through the trace; the checks below use it to put each finding at the
    // value it concerns.
    trace.places = places;
    bool found = false;
    const auto failed = attempt([&] { found = read_station_entry(channel_, entry, trace); });
    // A refusal by the system is sorted out before anything is counted, so it never passes for a
    // bad entry.
    if (failed && is_unreadable_file(*failed)) {
      findings_.error(failed->line, "unreadable",
                      "the file cannot be read: " + error_text(failed->number));
      return std::nullopt;
    }
    if (!failed && !found) return false;
    ++entries_;
    const bool read_by_lookups = entries_ <= kMostStationEntries;
    if (!read_by_lookups) {
      // Entries past the limit are counted but not checked, and a bad value there raises no
      // finding. The loop still goes on to the end of the file to get the full count.
      if (first_past_limit_ == 0) first_past_limit_ = trace.first_line;
      return !failed || failed->number != kEndOfFile;
    }
    // Set only within the limit, so after the loop it holds the line where the last entry that
    // lookups reach ended or failed.
    last_line_read_ = failed ? failed->line : channel_.line_number();
    if (failed) {
      report_failure(*failed, trace, entry);
      // After a bad value the loop goes on with the next entry, and previous_ stays the last entry
      // that was read whole. Only the end of the file stops it here.
      return failed->number != kEndOfFile;
    }
    // The unset values must be filled in first: a NaN left in the entry would be reported by
    // check_value as not positive, and would pass into previous_ and on to later entries.
    take_unset_values(entry, places);
    check_entry(entry, places);
    check_entry_rest(trace, entry);
    previous_ = entry;
    return true;
  }

  // Gives each value that the entry left unset the previous entry's value, as a
  // lookup's read does (0 for the first entry), with a warning.
  void take_unset_values(StationRatioRecord& entry, const EntryPlaces& places) {
    const std::string station = "station " + std::to_string(entry.station_number);
    for (int index = 2; index < kStationEntryValues; ++index) {
      float& value = real_value(entry, index);
      if (!std::isnan(value)) continue;
      // previous_ is already filled in, so a value carries across several entries: after a ratio
      // of 1.2, two entries that leave it unset both get 1.2. In the first entry the 0 taken here
      // is then also reported as not positive.
      value = real_value(previous_, index);
      findings_.warning(place_of(places[static_cast<std::size_t>(index)]), "value-unset",
                        value_name(index) + " of " + station +
                            " is left unset (by a comma, a slash or a repeat count without a "
                            "value): the entry keeps the previous entry's value, " +
                            value_text(value));
    }
  }

  // What an entry leaves unread on the line where it ends: values that no
  // lookup reads, or, when the entry has run over from an earlier line, a value
  // missing there.
  void check_entry_rest(const FreeReadTrace& trace, const StationRatioRecord& entry) {
    const std::int64_t last_line = channel_.line_number();
    const std::optional<UnreadValue> unread = first_unread_value(trace, last_line);
    if (!unread) return;
    const std::string what = "the entry of station " + std::to_string(entry.station_number);
    if (trace.first_line < last_line) {
      const ValuesOnFirstLine first = values_on_first_line(trace);
      findings_.error(first.end, "value-missing",
                      "this line holds " + std::to_string(first.count) + " of the " +
                          std::to_string(kStationEntryValues) + " values of " + what +
                          ": the read takes the rest from line " + std::to_string(last_line) +
                          " and never reads what follows them there, from column " +
                          std::to_string(unread->place.column) +
                          " on: a value is missing here (or the next line holds one too many)");
      return;
    }
    findings_.warning(unread->place, "left-over", never_read(*unread, kStationEntryValues, what));
  }

  void report_failure(const ReadFailure& failed, const FreeReadTrace& trace,
                      const StationRatioRecord& entry) {
    // The number of values already passed is also the index of the one that failed: with the
    // region code and station number read, it is 2, the drainage area.
    const int index = static_cast<int>(trace.targets_passed);
    const std::string value = value_name(index) + " (the " + ordinal(trace.targets_passed) +
                              " of its " + std::to_string(kStationEntryValues) + " values)";
    const std::string station =
        index > 1 ? " of station " + std::to_string(entry.station_number) : std::string();
    const std::string lookup = ": " + error_text(failed.number) + " when a lookup reaches it";
    const ValuesOnFirstLine first = values_on_first_line(trace);
    if (failed.number == kEndOfFile) {
      const std::string ends = failed.line == trace.first_line
                                   ? "the file ends on this line"
                                   : "the file ends at line " + std::to_string(failed.line);
      // A first_line of 0 means that no value of the entry was met, so there is no first line to
      // point to and the failure's own line is used.
      findings_.error(trace.first_line > 0 ? first.end : Place(failed.line), "entry-cut-short",
                      ends + " inside the entry" + station + " that begins here: " + value +
                          " and what follows are missing" + lookup);
    } else if (failed.number == kSyntaxError && trace.item_line > trace.first_line &&
               begins_an_entry(text_.line(trace.item_line), trace.item_column)) {
      // The read ran past the end of its line and met something like a region code where it wanted
      // a number, so the fault is put on the short line and not on the sound one after it. A
      // syntax error on the entry's first line goes to the general case below.
      const std::string_view line = text_.line(trace.item_line);
      findings_.error(first.end, "value-missing",
                      "the entry" + station + " that begins on this line holds " +
                          std::to_string(trace.targets_passed) + " of its " +
                          std::to_string(kStationEntryValues) +
                          " values: the read goes on to line " + std::to_string(trace.item_line) +
                          " for " + value + " and meets the start of the next entry there, " +
                          first_word(line.substr(trace.item_column - 1)) + lookup);
    } else {
      const std::string begins = trace.first_line > 0 ? " of the entry that begins at line " +
                                                            std::to_string(trace.first_line)
                                                      : " of the entry";
      findings_.error(failure_place(failed, trace), "not-a-number",
                      value + begins + not_a_number(failed.number) + error_text(failed.number) +
                          " when a lookup reaches it");
    }
  }

  void check_entry(const StationRatioRecord& entry, const EntryPlaces& places) {
    const std::string station = "station " + std::to_string(entry.station_number);
    // An unknown letter does not end the checks: the entry's numbers are still examined, so one
    // run reports all of its faults.
    if (!is_region_letter(entry.region[0])) {
      findings_.error(place_of(places[0]), "region-unknown",
                      "the region code " + code_text(entry.region) + " of " + station +
                          " begins with no region's letter (" + region_letters() +
                          ", upper case): no lookup finds it");
    }
    for (int index = 2; index < kStationEntryValues; ++index) {
      check_value(entry, index, station, place_of(places[static_cast<std::size_t>(index)]));
    }
    check_plausible(entry, station, places);
    check_ratios_of_one(entry, station, places);
    // The key is the station number with the first letter of the region code, so the same number
    // under another letter is a different station.
    const auto key = std::pair(entry.station_number, entry.region[0]);
    const auto [first, inserted] = first_line_of_.try_emplace(key, places[1].line);
    if (!inserted) {
      findings_.warning(place_of(places[1]), "station-repeated",
                        station + " is listed again under a region code beginning with " +
                            quoted(std::string_view(&entry.region[0], 1)) + " (first at line " +
                            std::to_string(first->second) +
                            "): lookups only ever use the first entry");
    }
  }

  void check_value(const StationRatioRecord& entry, int index, const std::string& station,
                   Place place) {
    const float value = real_value(entry, index);
    const std::string name = value_name(index) + " of " + station;
    // Infinity is tested first because positive infinity would pass the test for a positive value;
    // the return keeps negative infinity from getting two findings.
    if (std::isinf(value)) {
      findings_.error(place, "not-finite",
                      name + " is not finite (" + value_text(value) +
                          ": the number is too large for single precision)");
      return;
    }
    // Written as a negation so that a NaN would fail it as well as zero and negative values.
    if (!(value > 0.0f)) {
      findings_.error(place, "not-positive", name + " is not positive (" + value_text(value) + ")");
    }
  }

  // One warning for the ratios, and one for the year counts, of an entry that
  // lie outside their plausible range, at the first of them.
  void check_plausible(const StationRatioRecord& entry, const std::string& station,
                       const EntryPlaces& places) {
    for (const PlausibleRange& range : kPlausible) {
      std::vector<std::string> periods;
      // Holds a real index only once periods has an entry; the check for an empty list below must
      // come before its use.
      int first = 0;
      for (int index = 2; index < kStationEntryValues; ++index) {
        const StationEntryValue what = station_entry_value(index);
        const float value = real_value(entry, index);
        // A value that is not positive or not finite has its own finding.
        if (what.kind != range.kind || !(value > 0.0f) || std::isinf(value) ||
            (value >= range.low && value <= range.high)) {
          continue;
        }
        if (periods.empty()) first = index;
        periods.push_back(value_text(kReturnPeriods[static_cast<std::size_t>(what.period)].years));
      }
      if (periods.empty()) continue;
      const std::string bounds =
          "the plausible range " + value_text(range.low) + " to " + value_text(range.high);
      const std::string value = value_text(real_value(entry, first));
      std::string message;
      // A lone value is named with its return period. Several are listed by period with only the
      // first value quoted, so ratios of 0.4 and 1.7 in one entry give a single warning, placed at
      // the 0.4 if it comes first.
      if (periods.size() == 1) {
        message = value_name(first) + " of " + station + " is " + value + ", outside " + bounds +
                  ": most likely a mistyped value";
      } else {
        message = std::string(range.kind == Kind::Ratio ? "the ratios" : "the years of record") +
                  " of " + station + " for the " + listing(periods, " and ") +
                  "-year return periods lie outside " + bounds + " (the first, " + value +
                  ", here): most likely mistyped or shifted values";
      }
      findings_.warning(place_of(places[static_cast<std::size_t>(first)]), range.code, message);
    }
  }

  // One warning for the ratios of exactly 1 of an entry, naming their return
  // periods, at the first of them.
  void check_ratios_of_one(const StationRatioRecord& entry, const std::string& station,
                           const EntryPlaces& places) {
    std::string periods;
    int count = 0;
    Place first;
    for (std::size_t j = 0; j < entry.ratio.size(); ++j) {
      // The comparison is exact on purpose of the limit form named below: a ratio of 0.999 is not
      // reported.
      if (entry.ratio[j] != 1.0f) continue;
      // After the region code, station number and drainage area, ratios and year counts alternate,
      // so ratio j is value 3 + 2j: the first is value 3 and the third value 7.
      if (count == 0) first = place_of(places[3 + 2 * j]);
      // The count is raised inside the condition, so the comma goes before each period but the
      // first.
      periods += (count++ > 0 ? ", " : "") + value_text(kReturnPeriods[j].years);
    }
    if (count == 0) return;
    findings_.warning(first, "ratio-one",
                      "the ratio of " + station + " is exactly 1 for the " + periods + "-year " +
                          (count == 1 ? "return period" : "return periods") +
                          ": the years increment takes its limit form, (1 - d / (0.5 A)) (Y - E), "
                          "instead of 0 / 0");
  }

  void report_entries_past_limit() {
    if (entries_ <= kMostStationEntries) return;
    // Two entries beyond the limit give 2 here; the entry that just reaches the limit is still one
    // that lookups read.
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
  // Opened in run() and then read forward only by read_next_entry(); its line number after a read
  // tells where the entry ended.
  InputChannel channel_;
  FileText text_;
  // The last entry read whole, with its unset values filled in; before the first entry it is a
  // default record.
  StationRatioRecord previous_;
  std::int64_t entries_ = 0;
  // Stays 0 while no entry lies past the limit, and is then not overwritten by later ones.
  std::int64_t first_past_limit_ = 0;
  std::int64_t last_line_read_ = 0;
  std::map<std::pair<std::int32_t, char>, std::int64_t> first_line_of_;
};

}  // namespace

bool check_station_file(const std::string& path, FileFindings& findings) {
  // The temporary object lives until run() has returned, and the references it holds are the
  // caller's own arguments.
  return StationCheck(path, findings).run();
}

}  // namespace floodfreq::check
