// The summary of a run, for its end on the error stream: the sites read and
// estimated, those not estimated by reason, the warnings by kind and the
// features without a point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "api/site_failure.h"
#include "record/site_outcome.h"

namespace floodfreq::batch {

/// The counts of a run, one site at a time.
class RunSummary {
 public:
  /// Counts a site: its outcome, and the failure that left it without an
  /// estimate (null when it has one). `placed` says whether the site's records
  /// place it (GeoJSON), so that one without a point is counted.
  void count(const record::SiteOutcome& outcome, const api::SiteFailure* failure, bool placed);

  /// Whether the run has something to tell: a site not estimated, a plot not
  /// written, a site placed without a point, or a warning of its input (the
  /// station or the coordinates); not the warnings of estimates alone.
  bool worth_telling() const;

  /// The summary in one paragraph (a line without its line end), beginning
  /// with "N sites read".
  std::string text() const;

 private:
  using Counts = std::vector<std::pair<std::string, std::size_t>>;
  static void add(Counts& counts, std::string_view code);

  std::size_t read_ = 0;
  std::size_t estimated_ = 0;
  std::size_t unplaced_ = 0;
  bool input_warnings_ = false;
  Counts failures_;
  Counts warnings_;
};

}  // namespace floodfreq::batch
