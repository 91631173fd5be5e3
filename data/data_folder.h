// The names of the two data files and where a folder holds them.
#pragma once

#include <string>
#include <string_view>

namespace floodfreq {

/// Name of the regression data file.
inline constexpr const char* kRegressionDataFile = "mdregdat.txt";
/// Name of the station-ratio file.
inline constexpr const char* kStationRatioFile = "velkarratnew.dat";

/// The path of the data file `name` in `folder`: the bare name for an empty
/// folder (the working folder), else the folder and the name with one '/'
/// between them ("examples/mdregdat.txt", "./mdregdat.txt").
std::string data_file_path(std::string_view folder, std::string_view name);

/// The paths of the two data files of one folder.
struct DataFilePaths {
  std::string regression_data;
  std::string station_ratios;

  /// The data files of `folder` (see data_file_path).
  static DataFilePaths in(std::string_view folder);
};

}  // namespace floodfreq
