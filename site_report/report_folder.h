// The folder of a site report: the sites' pages written one by one, the index at the end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/site_answer.h"
#include "api/site_row.h"
#include "files/output_folder.h"
#include "site_report/index_page.h"
#include "site_report/report_run.h"

namespace floodfreq::site_report {

/// A report being written into a folder DIR: DIR/sites/NAME.html for each
/// estimated site (NAME after the site's key, with the rules and the
/// collision handling of the batch's plots: see OutputFolder), and
/// DIR/index.html once every site is in. Each file goes to a temporary file
/// renamed into place, so that no page is ever seen half written, a link of a
/// page's name is replaced and never followed, and a stop signal leaves no
/// temporary file behind.
class ReportFolder {
 public:
  /// Creates DIR and DIR/sites when missing. No page takes the name of a
  /// file of `kept` (the sites file, the output file, the data files), and
  /// the report is refused when the index would: throws FolderFailure.
  ReportFolder(const std::string& folder, ReportRun run, const std::vector<std::string>& kept = {});

  /// Writes the page of an estimated site; what became of it (its path, or
  /// the error number that stopped it).
  FileWrite add(const api::SiteRow& row, const api::Estimate& estimate);

  /// Notes a site not estimated, and why, for the index.
  void add_failure(const api::SiteRow& row, std::string error);

  /// Writes the index; 0, or the error number that stopped it.
  int finish();

  /// The index's path.
  std::string index_path() const;

  const ReportRun& run() const { return run_; }

 private:
  ReportRun run_;
  OutputFolder root_;
  OutputFolder sites_;
  std::vector<IndexLine> lines_;
};

}  // namespace floodfreq::site_report
