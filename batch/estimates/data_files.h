#pragma once

#include <string>

#include "batch/estimates/station_table.h"
#include "data/region_model.h"
#include "estimate/regions.h"

namespace floodfreq::batch {

/// The two data files of a batch, in one folder.
struct DataFiles {
  /// The folder `folder`'s regression data and station-ratio files, under the
  /// names the console program reads.
  static DataFiles in(const std::string& folder);

  std::string regression_data;
  std::string station_ratios;
};

/// Loads from the regression data file `path` the model of `region`, as the
/// console program loads a site's model. Throws BatchFailure naming the file,
/// the line and the reason when the model cannot be loaded.
RegionModel load_model_of(const std::string& path, const RegionDefinition& region);

/// Reads the station-ratio file `path` into a table (see read_station_entries).
/// Throws BatchFailure naming the file, the line and the reason when the file
/// cannot be read.
StationTable load_station_table(const std::string& path);

}  // namespace floodfreq::batch
