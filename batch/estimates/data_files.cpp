#include "batch/estimates/data_files.h"

#include <filesystem>

#include "batch/common/batch_failure.h"
#include "textio/io_failure.h"

namespace floodfreq::batch {
namespace {

// The failure of reading the data file `path`: the file, the line it had
// reached, the error number and what it means, and the cause when known.
BatchFailure data_file_failure(const IoFailure& failure, const std::string& path) {
  std::string message = path;
  if (failure.line > 0) message += ", line " + std::to_string(failure.line);
  message += ": severe (" + std::to_string(static_cast<int>(failure.number)) + "): ";
  message += error_message(failure.number);
  if (!failure.detail.empty()) message += " (" + failure.detail + ")";
  return BatchFailure{message};
}

}  // namespace

DataFiles DataFiles::in(const std::string& folder) {
  const std::filesystem::path base(folder.empty() ? "." : folder);
  return {(base / kRegressionDataFile).string(), (base / kStationRatioFile).string()};
}

RegionModel load_model_of(const std::string& path, const RegionDefinition& region) {
  RegionModel model;
  InputChannel channel(kRegressionDataChannel);
  try {
    load_region_model(channel, region.code, region.p, model, path);
  } catch (const IoFailure& failure) {
    throw data_file_failure(failure, path);
  }
  return model;
}

StationTable load_station_table(const std::string& path) {
  InputChannel channel(kStationRatioChannel);
  try {
    channel.open_existing(path);
    return StationTable(read_station_entries(channel));
  } catch (const IoFailure& failure) {
    throw data_file_failure(failure, path);
  }
}

}  // namespace floodfreq::batch
