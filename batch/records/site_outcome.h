// What the records of one site tell: the site as read and its estimates, or why it has none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "batch/estimates/site_estimates.h"
#include "batch/input/site_row.h"

namespace floodfreq::batch {

/// What the records of one site tell: the site as read, and either its
/// estimates or why it has none.
struct SiteOutcome {
  const SiteRow& site;
  /// The site's estimates; null when it was not estimated.
  const SiteEstimates* estimates = nullptr;
  /// Why the site was not estimated, when it was not.
  std::string_view error;
  /// Whether the site's plot was asked for and could not be written.
  bool plot_failed = false;
};

/// The warning codes of an estimated site's records: those of its estimates
/// (see warning_codes), then "plot_failed" when its plot could not be written.
std::vector<std::string> record_warnings(const SiteOutcome& outcome);

}  // namespace floodfreq::batch
