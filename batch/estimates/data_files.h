// The two data files of a batch: their paths in one folder, and the model loads from them.
#pragma once

#include <string>

#include "api/station_table.h"
#include "data/region_model.h"
#include "estimate/regions.h"

namespace floodfreq::batch {

using api::read_station_entries;
using api::StationTable;

/// Loads from the regression data file `path` the model of `region`, as the
/// console program loads a site's model. Throws BatchFailure naming the file,
/// the line and the reason when the model cannot be loaded.
RegionModel load_model_of(const std::string& path, const RegionDefinition& region);

/// Reads the station-ratio file `path` into a table (see read_station_entries).
/// Throws BatchFailure naming the file, the line and the reason when the file
/// cannot be read.
StationTable load_station_table(const std::string& path);

}  // namespace floodfreq::batch
