// Where a folder holds the two data files.
#include "data/data_folder.h"

namespace floodfreq {

std::string data_file_path(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && !path.ends_with('/')) path += '/';
  path += name;
  return path;
}

DataFilePaths DataFilePaths::in(std::string_view folder) {
  return {data_file_path(folder, kRegressionDataFile), data_file_path(folder, kStationRatioFile)};
}

}  // namespace floodfreq
