// Unit tests of the station-ratio file's lookup: matches, entries over lines, ends and bad entries.
#include "data/station_ratio_file.h"

#include <gtest/gtest.h>

#include "data/test_data.h"
#include "textio/test_support.h"

namespace floodfreq {
namespace {

using testing::io_failure_of;
using testing::ScratchDir;
using testing::station_entry;

// A station-ratio file in a scratch folder, open on channel 15.
class StationFile {
 public:
  explicit StationFile(const std::string& content) : channel_(15), stations_(channel_) {
    channel_.open_existing(dir_.write("velkarratnew.dat", content));
  }
  StationRatioFile& stations() { return stations_; }
  std::string path() const { return dir_.file("velkarratnew.dat"); }

 private:
  ScratchDir dir_;
  InputChannel channel_;
  StationRatioFile stations_;
};

// Entries 1 to `count`, station number 1000 + n in region "A ".
std::string numbered_entries(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n)
    text += station_entry("A ", std::to_string(1000 + n), "10");
  return text;
}

TEST(StationRatioFile, MatchesNumberAndFirstLetter) {
  StationFile file(station_entry("A ", "01234567", "12.5", "1.05", "40") +
                   station_entry("PR", "2000000", "30") + station_entry("WC", "3000000", "5") +
                   station_entry("PU", "2000000", "99") + station_entry("A ", "1234567", "77"));
  const StationRatioRecord* found = file.stations().find(1234567, 'A');
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->drainage_area, 12.5f);  // the earlier of two entries
  EXPECT_EQ(found->ratio[10], 1.05f);
  EXPECT_EQ(found->years[0], 40.0f);
  ASSERT_NE(file.stations().find(2000000, 'P'), nullptr);
  EXPECT_EQ(file.stations().find(2000000, 'P')->drainage_area, 30.0f);  // "PR" for a PU site too
  EXPECT_EQ(file.stations().find(1234567, 'B'), nullptr);
  EXPECT_EQ(file.stations().find(3000000, 'E'), nullptr);
  EXPECT_EQ(file.stations().find(3000000, 'W')->drainage_area, 5.0f);
}

TEST(StationRatioFile, EntriesRunOverLinesAndIgnoreTheirRest) {
  StationFile file("\n'EC' 4000000\n  20.0 1.1 10\n" + std::string(20 * 2, ' ') +
                   "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 and more\n" +
                   station_entry("EC", "4000001", "21"));
  const StationRatioRecord* found = file.stations().find(4000000, 'E');
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->ratio[0], 1.1f);
  EXPECT_EQ(found->years[10], 20.0f);
  EXPECT_EQ(file.stations().find(4000001, 'E')->drainage_area, 21.0f);
}

TEST(StationRatioFile, OnlyTheFirst167EntriesAreRead) {
  StationFile file(numbered_entries(170));
  EXPECT_NE(file.stations().find(1167, 'A'), nullptr);
  EXPECT_EQ(file.stations().find(1168, 'A'), nullptr);
  EXPECT_EQ(file.stations().find(1170, 'A'), nullptr);
}

TEST(StationRatioFile, AFileThatEndsBetweenEntriesMeansUnknown) {
  StationFile file(numbered_entries(12) + "\n  \n");
  EXPECT_EQ(file.stations().find(9999, 'A'), nullptr);
  EXPECT_NE(file.stations().find(1012, 'A'), nullptr);  // the lookup rewinds
}

TEST(StationRatioFile, NothingOfOneLookupIsCarriedIntoTheNext) {
  // The first entry leaves its region code unset and ends at the slash; a
  // lookup that scanned to the last entry must not lend it that entry's code.
  StationFile file(",5,2/\n" + station_entry("A ", "6", "10"));
  EXPECT_EQ(file.stations().find(5, 'A'), nullptr);
  EXPECT_EQ(file.stations().find(5, 'A'), nullptr);
  EXPECT_NE(file.stations().find(6, 'A'), nullptr);
  EXPECT_EQ(file.stations().find(5, 'A'), nullptr);
}

TEST(StationRatioFile, ShortOrBadEntriesEndTheRun) {
  {
    std::string cut = numbered_entries(3);
    cut.resize(cut.size() - 20);
    StationFile file(cut);
    EXPECT_EQ(io_failure_of([&] { file.stations().find(9999, 'A'); }),
              (IoFailure{kEndOfFile, 15, file.path(), 3, {}}));
  }
  {
    StationFile file(numbered_entries(2) + station_entry("A ", "12x4", "10"));
    EXPECT_EQ(io_failure_of([&] { file.stations().find(9999, 'A'); }),
              (IoFailure{kSyntaxError, 15, file.path(), 3, {}}));
  }
}

}  // namespace
}  // namespace floodfreq
