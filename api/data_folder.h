// The two data files of a folder, loaded once, and the estimates of sites
// answered from them: the one entry to the engine for every front end but the
// console.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "api/data_file_failure.h"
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

  /// The answer about `site`: its estimate; or a SiteFailure when its region
  /// refuses it (BelowGate) or a characteristic has no logarithm or a step
  /// meets an argument out of range, as the console program's run would end;
  /// or the DataFileFailure of its region's section.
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

  std::array<LoadedFile, 2> files_;
  bool sample_ = false;
  StationTable stations_;
  std::array<std::variant<RegionModel, DataFileFailure>, kRegions.size()> models_;
};

}  // namespace floodfreq::api
