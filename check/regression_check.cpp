// The checks of the regression data file: its layout, every section read with
// the programs' readers, each region's model loaded as a session loads it.
#include "check/regression_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "check/file_text.h"
#include "check/model_checks.h"
#include "check/model_sanity.h"
#include "check/read_attempt.h"
#include "check/regression_layout.h"
#include "check/text_faults.h"
#include "check/unread_values.h"
#include "check/variance_steps.h"
#include "check/wording.h"
#include "data/regression_data_file.h"
#include "estimate/regions.h"
#include "textio/fixed_read.h"
#include "textio/listing.h"

namespace floodfreq::check {
namespace {

// A region's code without its trailing blank, as the findings name regions.
std::string region_name(const RegionDefinition& region) {
  return std::string(floodfreq::code_text(region));
}

// The codes that the file writes with a blank after them, the regions' codes
// of one letter: "A and B".
std::string codes_with_a_blank() {
  std::vector<std::string> codes;
  for (const RegionDefinition& region : kRegions) {
    if (region.code[1] == ' ') codes.push_back(region_name(region));
  }
  return listing(codes, " and ");
}

// A model whose every value is NaN, which no value of the file reads as: a NaN
// after a read is a value the read left unset.
RegionModel unset_model() {
  RegionModel model;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  model.t_value.fill(nan);
  model.model_error_variance.fill(nan);
  for (auto& row : model.coefficient)
    row.fill(nan);
  for (auto& matrix : model.covariance)
    matrix.fill(nan);
  return model;
}

// The columns of a section header: the code in 1 to 2, the count in 4 to 5.
constexpr std::int64_t kCountColumn = 4;
constexpr std::size_t kHeaderColumns = 5;

// Where a region's first section holds the values that the checks of its
// model as a whole point at.
struct SectionPlaces {
  std::array<FreeValuePlace, kReturnPeriodCount> coefficients{};
  VariancePlaces variances;
};

// The checks of one file: its text and layout, each section read with the
// program's readers, then each region's model loaded as a session loads it.
class RegressionCheck {
 public:
  RegressionCheck(const std::string& path, FileFindings& findings)
      : path_(path), findings_(findings), channel_(kRegressionDataChannel) {}

  bool run() {
    if (const auto failed = attempt([&] {
          text_ = read_file_lines(path_, kRegressionDataChannel);
          layout_ = lay_out(text_);
          channel_.open_existing(path_);
        })) {
      findings_.error(failed->line, "unreadable",
                      "the file cannot be read: " + error_text(failed->number));
      return false;
    }
    check_text_faults(text_, findings_);
    check_lines_before_first_section();
    for (const SectionLines& section : layout_.sections) {
      if (!check_section(section)) break;
    }
    check_loads();
    return true;
  }

 private:
  void check_lines_before_first_section() {
    const std::int64_t end = layout_.sections.empty()
                                 ? static_cast<std::int64_t>(layout_.lines.size())
                                 : layout_.sections.front().header_line - 1;
    for (std::int64_t line = 1; line <= end; ++line) {
      if (layout_.kind(line) != LineKind::Data) continue;
      findings_.error({line, 1}, "before-first-section",
                      "this line comes before the first section header (a line that begins "
                      "with a region code): a session reads it as a section header");
      return;
    }
  }

  // Leaves the channel where the next read takes `line`.
  void move_to(std::int64_t line) {
    if (channel_.line_number() == line) channel_.put_back();
    if (channel_.line_number() >= line) channel_.rewind();
    std::string_view skipped;
    while (channel_.line_number() < line - 1 && channel_.next_line(skipped)) {
    }
  }

  // Checks one section; false when the file ends inside it.
  bool check_section(const SectionLines& section) {
    const std::int64_t line = section.header_line;
    // The count's columns, or the place just after a header too short to reach them.
    const Place count_place = {
        line, std::min(kCountColumn, static_cast<std::int64_t>(text_.line(line).size()) + 1)};
    move_to(line);
    SectionHeader header;
    if (const auto failed = attempt([&] { header = read_section_header(channel_); })) {
      note_failure(*failed);
      findings_.error(count_place, "count-not-a-number",
                      "the count of data lines in columns 4 to 5 is not a number: " +
                          error_text(failed->number));
      // The code alone, to go on with the section's values.
      move_to(line);
      read_fixed(channel_, {FixedField::text(header.code.data(), 2)});
    } else if (header.count != section.data_lines) {
      findings_.error(count_place, "count-mismatch",
                      "the header counts " + std::to_string(header.count) +
                          " data lines but the section has " + std::to_string(section.data_lines) +
                          " lines that hold a value: sessions pass over it by its count and "
                          "misread the sections after it");
    }
    check_header_rest(line);
    const RegionDefinition* region = find_region(header.code);
    if (region == nullptr) {
      findings_.warning({line, 1}, "section-unknown",
                        "the section code " + code_text(header.code) + " matches no region (" +
                            region_code_list(", ") +
                            ": two characters, upper case, a blank after " + codes_with_a_blank() +
                            "): the section is passed over and never read");
      return true;
    }
    const auto [first, inserted] = first_section_of_.try_emplace(region_name(*region), line);
    if (!inserted) {
      findings_.warning({line, 1}, "section-repeated",
                        "a second section for region " + region_name(*region) +
                            " (the first is at line " + std::to_string(first->second) +
                            "): sessions read only the first");
    }
    return read_section_values(section, *region, inserted);
  }

  // What a header line holds beyond its code and count: never read.
  void check_header_rest(std::int64_t line) {
    const std::string_view text = text_.line(line);
    if (text.size() >= 3 && text[2] != ' ' && text[2] != '\t') {
      findings_.warning({line, 3}, "left-over",
                        "column 3 of a section header is never read: " + quoted(text.substr(2, 1)) +
                            " there is part of neither the code (columns 1 to 2) nor the count "
                            "(columns 4 to 5)");
    }
    if (text.size() <= kHeaderColumns) return;
    const std::size_t rest = text.find_first_not_of(" \t", kHeaderColumns);
    if (rest == std::string_view::npos) return;
    findings_.warning({line, static_cast<std::int64_t>(rest + 1)}, "left-over",
                      "the text after column 5 of a section header, from " +
                          first_word(text.substr(rest)) + " on, is never read");
  }

  // Reads the groups of a region's section, checking each; false when the file
  // ends inside the section. The places of the region's first section are
  // kept for the checks of its model as a whole.
  bool read_section_values(const SectionLines& section, const RegionDefinition& region,
                           bool first_of_region) {
    const std::string name = region_name(region);
    RegionModel model = unset_model();
    std::array<RowPlaces, kMostCoefficients> rows{};
    SectionPlaces kept;
    // Every group's places, the first group_size of them used.
    std::array<FreeValuePlace, kReturnPeriodCount> places{};
    FreeReadTrace trace;
    trace.places = places;
    int groups_read = 0;
    const auto check_group = [&](const SectionGroup& group, const FreeReadTrace& read) {
      ++groups_read;
      check_group_values(group, region.p, model, read.places, name, findings_);
      check_group_rest(group, group_size(group, region.p), read, name);
      switch (group.kind) {
        case SectionGroup::Kind::TValues:
          check_t_fit(read.places, text_, name, findings_);
          break;
        case SectionGroup::Kind::Coefficients:
          kept.coefficients[static_cast<std::size_t>(group.period)] = places[0];
          break;
        case SectionGroup::Kind::CovarianceRow:
          std::copy_n(places.begin(), kMostCoefficients,
                      rows[static_cast<std::size_t>(group.row)].begin());
          kept.variances.diagonal[static_cast<std::size_t>(group.period)]
                                 [static_cast<std::size_t>(group.row)] =
              places[static_cast<std::size_t>(group.row)];
          if (group.row == region.p) {
            check_covariance(group.period, region.p, model, rows, name, findings_);
          }
          break;
        case SectionGroup::Kind::StandardErrors:
          kept.variances.standard_errors = places;
          kept.variances.written_standard_errors = model.model_error_variance;
          break;
      }
    };
    if (const auto failed =
            attempt([&] { read_section(channel_, region.p, model, trace, check_group); })) {
      report_group_failure(*failed, section_group(region.p, groups_read), region.p, trace, section,
                           name);
      return failed->number != kEndOfFile;
    }
    check_lines_left_over(section, name);
    if (first_of_region) places_of_.emplace(name, kept);
    return true;
  }

  // What a group leaves unread on the line where it ends: values that no read
  // takes, or, when the group has run over from an earlier line, a value
  // missing there.
  void check_group_rest(const SectionGroup& group, int size, const FreeReadTrace& trace,
                        const std::string& name) {
    const std::int64_t last_line = channel_.line_number();
    const std::optional<UnreadValue> unread = first_unread_value(trace, last_line);
    if (!unread) return;
    const std::string what = group_text(group) + " of region " + name;
    if (trace.first_line < last_line) {
      const ValuesOnFirstLine first = values_on_first_line(trace);
      findings_.error(first.end, "value-missing",
                      "this line holds " + std::to_string(first.count) + " of the " +
                          std::to_string(size) + " values of " + what +
                          ": the read takes the rest from line " + std::to_string(last_line) +
                          " and never reads what follows them there, from column " +
                          std::to_string(unread->place.column) +
                          " on: a value is missing here (or the next line holds one too many), "
                          "and the values after it are misread");
      return;
    }
    findings_.warning(unread->place, "left-over", never_read(*unread, size, what));
  }

  void report_group_failure(const ReadFailure& failed, const SectionGroup& group, int p,
                            const FreeReadTrace& trace, const SectionLines& section,
                            const std::string& name) {
    note_failure(failed);
    const std::string value = "the " + ordinal(trace.targets_passed) + " value of " +
                              group_text(group) + " of region " + name;
    const std::string header = " (header at line " + std::to_string(section.header_line) + ")";
    if (failed.number == kEndOfFile) {
      findings_.error(failed.line, "section-cut-short",
                      "the file ends inside the section of region " + name + header + ", before " +
                          value + ": " + error_text(failed.number));
    } else if (layout_.kind(failed.line) == LineKind::Header && trace.first_line > 0 &&
               trace.first_line < failed.line) {
      const ValuesOnFirstLine first = values_on_first_line(trace);
      findings_.error(first.end, "value-missing",
                      "this line holds " + std::to_string(first.count) + " of the " +
                          std::to_string(group_size(group, p)) + " values of " + group_text(group) +
                          " of region " + name +
                          ": the read goes on for the rest and meets the section header at line " +
                          std::to_string(failed.line) + ": " + error_text(failed.number));
    } else if (layout_.kind(failed.line) == LineKind::Header) {
      findings_.error({failed.line, 1}, "section-cut-short",
                      "the section of region " + name + header + " is short: " + value +
                          " would be read from this section header: " + error_text(failed.number));
    } else {
      findings_.error(failure_place(failed, trace), "not-a-number",
                      value + not_a_number(failed.number) + error_text(failed.number));
    }
  }

  void check_lines_left_over(const SectionLines& section, const std::string& name) {
    const std::int64_t last_read = channel_.line_number();
    std::int64_t first = 0;
    std::int64_t count = 0;
    for (std::int64_t line = last_read + 1; line <= section.last_line; ++line) {
      if (layout_.kind(line) != LineKind::Data) continue;
      if (first == 0) first = line;
      ++count;
    }
    if (count > 0) {
      findings_.warning(first, "left-over",
                        std::to_string(count) + (count == 1 ? " line" : " lines") +
                            " after the last covariance row of region " + name +
                            ", from this line on, " + (count == 1 ? "is" : "are") + " never read");
    }
  }

  // Loads each region's model as a session does, and reports the failures that
  // no other finding explains (one finding for the regions that fail alike);
  // a model loaded from the region's first section is checked as a whole.
  void check_loads() {
    std::map<std::pair<std::int64_t, int>, std::vector<std::string>> unexplained;
    for (const RegionDefinition& region : kRegions) {
      const std::string name = region_name(region);
      InputChannel channel(kRegressionDataChannel);
      RegionModel model;
      std::int64_t header_line = 0;
      const auto failed = attempt([&] {
        channel.open_existing(path_);
        find_section(channel, region.code);
        header_line = channel.line_number();
        read_section(channel, region.p, model);
      });
      if (!failed) {
        const auto first = first_section_of_.find(name);
        const auto places = places_of_.find(name);
        if (first != first_section_of_.end() && first->second == header_line &&
            places != places_of_.end()) {
          check_discharges(region, model, places->second.coefficients, findings_);
          check_variance_steps(region, model, places->second.variances, findings_);
        }
        continue;
      }
      if (!first_section_of_.contains(name)) {
        findings_.error(failed->line, "section-missing",
                        "there is no section for region " + name + ": a session ends with " +
                            error_text(failed->number) + " at line " +
                            std::to_string(failed->line) + " when a site in region " + name +
                            " is estimated");
      } else if (!seen_failures_.contains({failed->line, failed->number})) {
        unexplained[{failed->line, failed->number}].push_back(name);
      }
    }
    for (const auto& [place, regions] : unexplained) {
      findings_.error(place.first, "load-fails",
                      "a session ends here with " +
                          error_text(static_cast<ErrorNumber>(place.second)) +
                          " when a site in region " + listing(regions, " or ") +
                          " is estimated: the header counts of the sections before lead the "
                          "reader astray");
    }
  }

  void note_failure(const ReadFailure& failed) {
    seen_failures_.insert({failed.line, failed.number});
  }

  const std::string& path_;
  FileFindings& findings_;
  InputChannel channel_;
  FileText text_;
  RegressionLayout layout_;
  std::map<std::string, std::int64_t> first_section_of_;
  std::map<std::string, SectionPlaces> places_of_;
  std::set<std::pair<std::int64_t, int>> seen_failures_;
};

}  // namespace

bool check_regression_file(const std::string& path, FileFindings& findings) {
  return RegressionCheck(path, findings).run();
}

}  // namespace floodfreq::check
