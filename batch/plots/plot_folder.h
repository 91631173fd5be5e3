#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "batch/input/site_request.h"

namespace floodfreq::batch {

/// The stem of a site's plot file: the site's identifier with every character
/// but letters, digits, '.', '-' and '_' replaced by '_', at most 100
/// characters; "site" when nothing is left or the identifier begins with a dot.
std::string plot_file_stem(std::string_view id);

/// The folder that receives the plots of a batch, one SVG file per site.
class PlotFolder {
 public:
  /// Creates the folder `path` (and its parents) when missing. Throws
  /// BatchFailure when it cannot be created.
  explicit PlotFolder(std::string path);

  /// Writes `svg` as the plot of `site`: STEM.svg, or STEM-lineN.svg when an
  /// earlier site of the batch already took that name. Returns the file's path.
  /// Throws BatchFailure when the file cannot be written.
  std::string write(const SiteRequest& site, std::string_view svg);

 private:
  std::string path_;
  std::unordered_set<std::string> taken_;
};

}  // namespace floodfreq::batch
