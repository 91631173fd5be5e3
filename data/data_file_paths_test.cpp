// Where a folder holds the data files: the paths front ends open and name.
#include "data/data_folder.h"

#include <gtest/gtest.h>

namespace floodfreq {
namespace {

// An empty folder must give the bare name: a slash put before it would point at the root
// directory. A folder that already ends in a slash, "/" included, gets no second one.
TEST(DataFilePath, JoinsTheFolderAndTheNameWithOneSlash) {
  const struct {
    const char* folder;
    const char* path;
  } cases[] = {
      {"", "mdregdat.txt"},
      {".", "./mdregdat.txt"},
      {"examples", "examples/mdregdat.txt"},
      {"examples/", "examples/mdregdat.txt"},
      {"/data/md", "/data/md/mdregdat.txt"},
      {"/", "/mdregdat.txt"},
      {"a b/c", "a b/c/mdregdat.txt"},
  };
  // The folder is printed between quotes so that a failure of the empty one can be recognised.
  for (const auto& c : cases)
    EXPECT_EQ(data_file_path(c.folder, kRegressionDataFile), c.path) << '"' << c.folder << '"';
}

// Both members take the same joining rule, so the empty folder is tried on just one of them.
TEST(DataFilePaths, NameBothFilesOfTheFolder) {
  const DataFilePaths paths = DataFilePaths::in("tests/data");
  EXPECT_EQ(paths.regression_data, "tests/data/mdregdat.txt");
  EXPECT_EQ(paths.station_ratios, "tests/data/velkarratnew.dat");
  EXPECT_EQ(DataFilePaths::in("").station_ratios, "velkarratnew.dat");
}

}  // namespace
}  // namespace floodfreq
