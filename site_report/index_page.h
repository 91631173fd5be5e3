// The index of a site report: one line per site, with a link to its page.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "api/site_answer.h"
#include "api/site_row.h"
#include "site_report/report_run.h"

namespace floodfreq::site_report {

/// One line of the index.
struct IndexLine {
  std::string site;
  std::int64_t line = 0;
  /// The region's code, or the region cell as given.
  std::string region;
  /// The record texts of the drainage area as given, of Q100 and of its 90
  /// percent interval; empty for a site not estimated.
  std::string drainage_area;
  std::string q100;
  std::string q100_lower_90;
  std::string q100_upper_90;
  std::size_t warnings = 0;
  /// The page's name in the sites folder; empty when it has none.
  std::string page;
  /// Why the site was not estimated, or why its page could not be written.
  std::string error;
};

/// The index line of the site of `row`: estimated (`estimate`, its page
/// `page`), or not (`estimate` null, `error` saying why).
IndexLine index_line(const ReportRun& run, const api::SiteRow& row, const api::Estimate* estimate,
                     std::string page, std::string error);

/// The index page: the run's provenance, and a table of `lines` in their
/// order, which a few lines of script sort by any column when clicked.
std::string index_page(const ReportRun& run, std::span<const IndexLine> lines);

}  // namespace floodfreq::site_report
