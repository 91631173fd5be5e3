// What the records of one site tell: the row as read and its estimate, or why
// it has none.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "api/site_answer.h"
#include "api/site_row.h"
#include "record/codes.h"

namespace floodfreq::record {

/// What the records of one site tell: its row as read, and either its
/// estimate or why it has none.
struct SiteOutcome {
  const api::SiteRow& row;
  /// The site's estimate; null when it was not estimated.
  const api::Estimate* estimate = nullptr;
  /// Why the site was not estimated, when it was not.
  std::string_view error = {};
  /// Whether the site's plot was asked for and could not be written.
  bool plot_failed = false;
  /// Whether the site was estimated from the bundled synthetic sample data
  /// (its records say so, estimated or not).
  bool sample_data = false;
  /// Where the site lies, [longitude, latitude] in degrees, for a record that
  /// places it (a GeoJSON feature); none when it is not placed.
  std::optional<std::array<double, 2>> point = {};
  /// Why its coordinates give no point (kCoordinatesNotDegrees, ...); empty
  /// when they do, or when they are not looked at.
  std::string_view place_warning = {};
};

/// Appends the warning codes of an estimated site's records, each after
/// `separator` but the first: those of its estimate that the warnings field
/// lists (see listed_in_warnings), then its place's warning, then
/// "plot_failed" when its plot could not be written.
void append_record_warnings(std::string& out, const SiteOutcome& outcome,
                            std::string_view separator);

/// Calls `each` with the text of each warning code of `estimate` that the
/// warnings field lists, `prefix` before each.
template <typename Each>
void for_each_estimate_warning(const api::Estimate& estimate, std::string_view prefix,
                               Each&& each) {
  std::string code;
  for (const api::Warning& warning : estimate.warnings) {
    if (!listed_in_warnings(warning)) continue;
    code.assign(prefix);
    append_warning_code(code, warning);
    each(std::string_view(code));
  }
}

/// Calls `each` with the text of each warning code of an estimated site's
/// records, in the order of append_record_warnings. A basin across regions
/// has the warnings of each of its regions, in their order, each after the
/// region's code and a colon ("PR:forest_out_of_range").
template <typename Each>
void for_each_record_warning(const SiteOutcome& outcome, Each&& each) {
  const api::Estimate& estimate = *outcome.estimate;
  if (estimate.parts.empty()) {
    for_each_estimate_warning(estimate, {}, each);
  } else {
    std::string prefix;
    for (const api::RegionPart& part : estimate.parts) {
      prefix.assign(code_text(*part.estimate.region)).append(":");
      for_each_estimate_warning(part.estimate, prefix, each);
    }
  }
  if (!outcome.place_warning.empty()) each(outcome.place_warning);
  if (outcome.plot_failed) each(kPlotFailed);
}

/// Appends the warning codes of `estimate` alone (a region's own estimate),
/// each after `separator` but the first.
void append_estimate_warnings(std::string& out, const api::Estimate& estimate,
                              std::string_view separator);

/// The region field of a site's records: the region's code ("A", "PR"), or the
/// cell as written when it names no region.
std::string_view region_field(const api::SiteRow& row);

}  // namespace floodfreq::record
