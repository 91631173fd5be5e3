// The plot folder: safe, unique file names for the plots and each plot written whole.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "api/site_row.h"

namespace floodfreq::batch {

/// The stem of a site's plot file: the site's identifier with every character
/// but letters, digits, '.', '-' and '_' replaced by '_', at most 100
/// characters; "site" before it when nothing is left or the identifier begins
/// with a dot; '_' after a device name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1
/// to LPT9, in any case) that makes up the stem or its part before the first
/// dot.
std::string plot_file_stem(std::string_view id);

/// What became of one plot: the path it was written to, or, when it could not
/// be written, the system's error number.
struct PlotWrite {
  std::string path;
  /// 0 when the plot was written.
  int error = 0;

  bool ok() const { return error == 0; }
};

/// The folder that receives the plots of a batch, one SVG file per site. Each
/// plot goes to a temporary file in the folder first (see TemporaryFile) and
/// is then renamed to its name, so that no file of a plot's name ever holds
/// part of a plot, and a link of that name is replaced, never followed.
class PlotFolder {
 public:
  /// Creates the folder `path` (and its parents) when missing. No plot takes
  /// the name of a file of `kept` (the sites file, the output file, the data
  /// files) that stands in this folder, whatever the case of its letters.
  /// Throws BatchFailure when the folder cannot be created.
  explicit PlotFolder(std::string path, const std::vector<std::string>& kept = {});

  /// Writes `svg` as the plot of `site` under a name no earlier plot of the
  /// batch and no kept file took, compared without regard to case: STEM.svg,
  /// else STEM-lineN.svg (N the site's line), else STEM-lineN-2.svg, -3 and
  /// on.
  PlotWrite write(const api::SiteRow& site, std::string_view svg);

 private:
  std::string free_name(const api::SiteRow& site);
  int write_file(const std::string& path, std::string_view svg);

  std::string path_;
  // The names taken, in lower case.
  std::unordered_set<std::string> taken_;
};

}  // namespace floodfreq::batch
