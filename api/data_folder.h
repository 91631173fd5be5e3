// The two data files of a folder, loaded once, and the estimates of sites
// answered from them: the one entry to the engine for every front end but the
// console.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "api/data_file_failure.h"
#include "api/interval_levels.h"
#include "api/site_answer.h"
#include "api/site_request.h"
#include "api/station_table.h"
#include "data/data_folder.h"
#include "data/region_model.h"
#include "estimate/regions.h"

namespace floodfreq::api {

/// A data file as it was loaded.
struct LoadedFile {
  DataFile file;
  /// The path it was read by, or the name it was given under.
  std::string path;
  /// The SHA-256 digest of its content, 64 lower-case hexadecimal digits;
  /// empty when it could not be read.
  std::string sha256;
};

/// A data file's content held in memory, and the name failures give it.
struct DataText {
  std::string name;
  std::string_view bytes;
};

/// Data files larger than this are refused (a read failure): no data file
/// comes near it, and a device that never ends must not exhaust memory.
inline constexpr std::size_t kLargestDataFile = 64 * 1024 * 1024 - 1;

/// The regression data and station-ratio files, read once, and the estimates
/// of sites made from them exactly as the console program makes them.
///
/// Loading reads both files whole, keeps their digests and parses them: the
/// station-ratio file as the console program's lookup reads it (a failure
/// there fails the load), and each region's section of the regression data
/// file as the console program loads it for a site of that region. A region
/// whose section cannot be loaded (or all, when the file cannot be read)
/// keeps its failure, which is the answer for its sites: a file may lack the
/// sections of regions no site uses.
///
/// Once loaded, a DataFolder never changes: every member is const, and any
/// number of threads may estimate from one DataFolder at once. It touches no
/// stream after loading.
class DataFolder {
 public:
  /// A loaded data folder, or why it could not be loaded.
  using Loaded = std::variant<DataFolder, DataFileFailure>;

  /// Loads the data files of `folder` (see DataFilePaths::in; an empty
  /// folder is the working folder).
  static Loaded load(std::string_view folder);
  /// Loads the data files at `paths`.
  static Loaded load(const DataFilePaths& paths);
  /// Loads data files whose content is held in memory (files a user picked in
  /// a browser, say); failures name them by their names.
  static Loaded from_texts(const DataText& regression_data, const DataText& station_ratios);

  /// How `file` was loaded: its path and digest.
  const LoadedFile& file(DataFile file) const { return files_[static_cast<std::size_t>(file)]; }
  /// Whether both files are the bundled synthetic sample data (by digest):
  /// results from them are not for design.
  bool is_sample() const { return sample_; }
  /// Why the section of `region` cannot be loaded; null when it was.
  const DataFileFailure* region_failure(const RegionDefinition& region) const;
  /// The first region whose section cannot be loaded, in the table's order;
  /// null when every region's was (for front ends that want all or nothing).
  const DataFileFailure* first_region_failure() const;

  /// The intervals at `percents` (two-sided levels, percent) beyond the four
  /// fixed ones, prepared for the sites of this folder: each region's t
  /// values fitted to one Student's t distribution, whose t at each level
  /// forms the bounds as the file's own t values form the fixed ones. A
  /// LevelFailure when a level is not between 0 and 100 or this build has no
  /// Student's t library (interval_levels_available).
  std::variant<IntervalLevels, LevelFailure> interval_levels(
      std::span<const double> percents) const;

  /// The answer about `site`: its estimate; or a SiteFailure when its region
  /// refuses it (BelowGate) or a characteristic has no logarithm or a step
  /// meets an argument out of range, as the console program's run would end,
  /// or when further levels are asked and its region's t values fit no one
  /// distribution (TValuesDoNotFit); or the DataFileFailure of its region's
  /// section. A basin across regions is estimated in each of its regions (the
  /// first failure of one is the answer) and its estimate combined from
  /// theirs (see combine_parts); gaged values then weight the rows they give
  /// (see weight_with_gaged).
  SiteAnswer estimate(const Site& site) const;
  /// read_site(request), then estimate.
  SiteAnswer estimate(const SiteRequest& request) const;
  /// read_site(cells), then estimate.
  SiteAnswer estimate(const SiteCells& cells) const;

 private:
  DataFolder() = default;
  static Loaded parse(std::array<LoadedFile, 2> files,
                      std::variant<std::string_view, DataFileFailure> regression,
                      std::variant<std::string_view, DataFileFailure> stations);

  // The estimate of `site` in `region`, one of its regions, with the
  // intervals at its further levels, before any weighting.
  SiteAnswer estimate_in(const Site& site, const RegionDefinition& region) const;
  // estimate_in into `answer`, which holds an Estimate as it was constructed.
  void fill_estimate(const Site& site, const RegionDefinition& region, SiteAnswer& answer) const;
  // The last step of every site's answer, in place: an estimate with a number
  // no front end may report becomes a ResultNotValid failure; the others are
  // marked when the data are the bundled sample data.
  void finish(const Site& site, SiteAnswer& answer) const;

  std::array<LoadedFile, 2> files_;
  bool sample_ = false;
  StationTable stations_;
  std::array<std::variant<RegionModel, DataFileFailure>, kRegions.size()> models_;
  // Each region's four t values as the file writes them, for the fit of
  // further levels.
  std::array<std::array<std::string, 4>, kRegions.size()> t_texts_;
};

}  // namespace floodfreq::api
