/*
 * Turns site identifiers into file names and writes each plot's SVG text into one folder. The
 * constructor makes the folder, and write derives a name, notes it in the set of names taken and
 * returns the path written.
 */
#include "batch/plots/plot_folder.h"

#include <filesystem>

#include "batch/common/batch_failure.h"
#include "batch/input/text_file.h"

namespace floodfreq::batch {
namespace {

constexpr std::size_t kLongestStem = 100;

bool allowed(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

}  // namespace

std::string plot_file_stem(std::string_view id) {
  std::string stem;
  for (const char c : id.substr(0, kLongestStem))
    stem += allowed(c) ? c : '_';
  // An empty identifier gives "site", and ".a" gives "site.a", so the name does not start with a
  // dot.
  if (stem.empty() || stem.front() == '.') stem.insert(0, "site");
  // Cut again, since the prefix can lengthen a stem of 100 characters to 104.
  return stem.substr(0, kLongestStem);
}

PlotFolder::PlotFolder(std::string path) : path_(std::move(path)) {
  std::error_code error;
  std::filesystem::create_directories(path_, error);
  if (error || !std::filesystem::is_directory(path_)) {
    throw BatchFailure{path_ + ": cannot create the plot folder (" +
                       (error ? error.message() : "not a folder") + ")"};
  }
}

std::string PlotFolder::write(const SiteRequest& site, std::string_view svg) {
  const std::string stem = plot_file_stem(site.id);
  std::string name = stem + ".svg";
  if (!taken_.insert(name).second) {
    name = stem + "-line" + std::to_string(site.line) + ".svg";
    taken_.insert(name);
  }
  const std::string path = (std::filesystem::path(path_) / name).string();
  write_text_file(path, svg);
  return path;
}

}  // namespace floodfreq::batch
