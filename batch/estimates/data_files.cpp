#include "batch/estimates/data_files.h"

#include <filesystem>

#include "batch/common/batch_failure.h"
#include "textio/run_end.h"

namespace floodfreq::batch {
namespace {

// The failure of reading the data file `path` on `channel`: the error report's
// reason, preceded by the file and the line the channel had reached.
BatchFailure data_file_failure(const RunEnd& end, const InputChannel& channel, int number,
                               const std::string& path) {
  std::string reason = end.report;
  if (reason.ends_with('\n')) reason.pop_back();
  constexpr std::string_view kProgram = "floodfreq: ";
  if (reason.starts_with(kProgram)) reason.erase(0, kProgram.size());
  const std::string where = ", " + describe_file_channel(number, path);
  if (reason.ends_with(where)) reason.resize(reason.size() - where.size());
  std::string message = path;
  if (channel.line_number() > 0) message += ", line " + std::to_string(channel.line_number());
  return BatchFailure{message + ": " + reason};
}

}  // namespace

DataFiles DataFiles::in(const std::string& folder) {
  const std::filesystem::path base(folder.empty() ? "." : folder);
  return {(base / kRegressionDataFile).string(), (base / kStationRatioFile).string()};
}

RegionModels load_region_models(const std::string& path,
                                std::span<const RegionDefinition* const> regions) {
  RegionModels models;
  InputChannel channel(kRegressionDataChannel);
  for (const RegionDefinition* region : regions) {
    RegionModel model;
    try {
      load_region_model(channel, region->code, region->p, model, path);
    } catch (const RunEnd& end) {
      throw data_file_failure(end, channel, kRegressionDataChannel, path);
    }
    models.set(*region, model);
  }
  return models;
}

StationTable load_station_table(const std::string& path) {
  InputChannel channel(kStationRatioChannel);
  try {
    channel.open_existing(path);
    return StationTable(read_station_entries(channel));
  } catch (const RunEnd& end) {
    throw data_file_failure(end, channel, kStationRatioChannel, path);
  }
}

}  // namespace floodfreq::batch
