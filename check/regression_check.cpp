// The checks of the regression data file: sections, counts, values and what is left over.
#include "check/regression_check.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "check/model_checks.h"
#include "check/read_attempt.h"
#include "check/regression_layout.h"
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

// True when `text` holds anything but separators: values a read ignores.
bool holds_values(std::string_view text) {
  return text.find_first_not_of(" \t,/") != std::string_view::npos;
}

// The checks of one file: its layout, each section read with the program's
// readers, then each region's model loaded as a session loads it.
class RegressionCheck {
 public:
  RegressionCheck(const std::string& path, FileFindings& findings)
      : path_(path), findings_(findings), channel_(kRegressionDataChannel) {}

  bool run() {
    if (const auto failed = attempt([&] {
          channel_.open_existing(path_);
          layout_ = lay_out(channel_);
          channel_.rewind();
        })) {
      findings_.error(failed->line, "unreadable",
                      "the file cannot be read: " + error_text(failed->number));
      return false;
    }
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
      findings_.error(line, "before-first-section",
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
    move_to(line);
    SectionHeader header;
    if (const auto failed = attempt([&] { header = read_section_header(channel_); })) {
      note_failure(*failed);
      findings_.error(line, "count-not-a-number",
                      "the count of data lines in columns 4 to 5 is not a number: " +
                          error_text(failed->number));
      // The code alone, to go on with the section's values.
      move_to(line);
      read_fixed(channel_, {FixedField::text(header.code.data(), 2)});
    } else if (header.count != section.data_lines) {
      findings_.error(line, "count-mismatch",
                      "the header counts " + std::to_string(header.count) +
                          " data lines but the section has " + std::to_string(section.data_lines) +
                          " lines that hold a value: sessions pass over it by its count and "
                          "misread the sections after it");
    }
    const RegionDefinition* region = find_region(header.code);
    if (region == nullptr) {
      findings_.warning(line, "section-unknown",
                        "the section code " + code_text(header.code) + " matches no region (" +
                            region_code_list(", ") +
                            ": two characters, upper case, a blank after " + codes_with_a_blank() +
                            "): the section is passed over and never read");
      return true;
    }
    const auto [first, inserted] = first_section_of_.try_emplace(region_name(*region), line);
    if (!inserted) {
      findings_.warning(line, "section-repeated",
                        "a second section for region " + region_name(*region) +
                            " (the first is at line " + std::to_string(first->second) +
                            "): sessions read only the first");
    }
    return read_section_values(section, *region);
  }

  // Reads the groups of a region's section, checking each; false when the file
  // ends inside the section.
  bool read_section_values(const SectionLines& section, const RegionDefinition& region) {
    const std::string name = region_name(region);
    RegionModel model = unset_model();
    std::array<std::int64_t, kMostCoefficients> row_lines{};
    FreeReadTrace trace;
    int groups_read = 0;
    const auto check_group = [&](const SectionGroup& group, const FreeReadTrace& read) {
      ++groups_read;
      check_group_values(group, region.p, model, read.first_line, name, findings_);
      if (group.kind == SectionGroup::Kind::CovarianceRow) {
        row_lines[static_cast<std::size_t>(group.row)] = read.first_line;
        if (group.row == region.p) {
          check_covariance(group.period, region.p, model, row_lines, name, findings_);
        }
      }
    };
    if (const auto failed =
            attempt([&] { read_section(channel_, region.p, model, trace, check_group); })) {
      report_group_failure(*failed, section_group(region.p, groups_read), trace, section, name);
      return failed->number != kEndOfFile;
    }
    check_left_over(section, trace, name);
    return true;
  }

  void report_group_failure(const ReadFailure& failed, const SectionGroup& group,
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
    } else if (layout_.kind(failed.line) == LineKind::Header) {
      findings_.error(failed.line, "section-cut-short",
                      "the section of region " + name + header + " is short: " + value +
                          " would be read from this section header: " + error_text(failed.number));
    } else {
      findings_.error(failed.line, "not-a-number",
                      value + not_a_number(failed.number) + error_text(failed.number));
    }
  }

  void check_left_over(const SectionLines& section, const FreeReadTrace& trace,
                       const std::string& name) {
    const std::int64_t last_read = channel_.line_number();
    if (holds_values(trace.unread)) {
      findings_.warning(last_read, "left-over",
                        "values after the last covariance row of region " + name +
                            " on this line are never read");
    }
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
  // no other finding explains: one finding for the regions that fail alike.
  void check_loads() {
    std::map<std::pair<std::int64_t, int>, std::vector<std::string>> unexplained;
    for (const RegionDefinition& region : kRegions) {
      const std::string name = region_name(region);
      InputChannel channel(kRegressionDataChannel);
      RegionModel model;
      const auto failed = attempt([&] {
        channel.open_existing(path_);
        find_section(channel, region.code);
        read_section(channel, region.p, model);
      });
      if (!failed) continue;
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
  RegressionLayout layout_;
  std::map<std::string, std::int64_t> first_section_of_;
  std::set<std::pair<std::int64_t, int>> seen_failures_;
};

}  // namespace

bool check_regression_file(const std::string& path, FileFindings& findings) {
  return RegressionCheck(path, findings).run();
}

}  // namespace floodfreq::check
