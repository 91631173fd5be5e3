// Writing a site report's pages and index through temporary files renamed into place.
#include "site_report/report_folder.h"

#include <filesystem>

#include "site_report/site_page.h"

namespace floodfreq::site_report {
namespace {

// Site pages go out one at a time through `sites_`, and each leaves an index line in `lines_`
// whether or not its write succeeded. A site without an estimate leaves only the line. `finish`
// builds the index from the lines gathered so far, so it belongs after the last `add` or
// `add_failure`; the order of those calls is the order handed to the index.
constexpr std::string_view kIndexName = "index.html";

OutputFolder root_folder(const std::string& folder, const std::vector<std::string>& kept) {
  OutputFolder root(folder, ".html", "report folder", kept);
  // Taking the name first shows a clash with a kept file as a different name coming back.
  if (root.take_name("index", 0) != kIndexName) {
    throw FolderFailure{(std::filesystem::path(folder) / kIndexName).string() +
                        ": is an input or output of this run; give the report a folder of its own"};
  }
  return root;
}

}  // namespace

// Members are built in the order the class declares them, so a refused index name throws before
// `sites_` is constructed.
ReportFolder::ReportFolder(const std::string& folder, ReportRun run,
                           const std::vector<std::string>& kept)
    : run_(std::move(run)),
      root_(root_folder(folder, kept)),
      sites_((std::filesystem::path(folder) / "sites").string(), ".html", "report's sites folder",
             kept) {}

FileWrite ReportFolder::add(const api::SiteRow& row, const api::Estimate& estimate) {
  FileWrite written = sites_.write(row.id, row.line, site_page(run_, row, estimate));
  lines_.push_back(index_line(run_, row, &estimate, written.ok() ? written.name : std::string(),
                              written.ok() ? std::string() : "its page could not be written"));
  return written;
}

void ReportFolder::add_failure(const api::SiteRow& row, std::string error) {
  lines_.push_back(index_line(run_, row, nullptr, {}, std::move(error)));
}

int ReportFolder::finish() {
  return root_.write_file(std::string(kIndexName), index_page(run_, lines_));
}

std::string ReportFolder::index_path() const {
  return (std::filesystem::path(root_.path()) / kIndexName).string();
}

}  // namespace floodfreq::site_report
