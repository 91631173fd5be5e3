// The station table finds what the station-ratio file's own lookup finds.
#include "api/station_table.h"

#include <gtest/gtest.h>

#include "data/test_data.h"
#include "textio/test_support.h"

namespace floodfreq::api {
namespace {

using floodfreq::testing::ScratchDir;
using floodfreq::testing::station_entry;

// A station-ratio file of 170 entries: duplicates of one station number under
// the same and other region letters, an entry that leaves values unset, and
// entries beyond the 167th.
std::string station_file() {
  std::string text = station_entry("A ", "1000001", "10", "1.05", "40");
  text += station_entry("PR", "1000001", "20");
  text += station_entry("A ", "1000001", "30");  // never found: the first wins
  text += "'PU' 1000002,,";  // the drainage area left unset: kept from the entry before
  for (int i = 0; i < 11; ++i)
    text += " 1.1 50";
  text += "\n";
  for (int n = 5; n <= 170; ++n)
    text += station_entry("WC", std::to_string(2000000 + n), "7");
  return text;
}

TEST(StationTable, FindsWhatTheFileLookupFinds) {
  ScratchDir dir;
  const std::string path = dir.write("velkarratnew.dat", station_file());
  InputChannel file_channel(kStationRatioChannel);
  file_channel.open_existing(path);
  StationRatioFile file(file_channel);
  InputChannel table_channel(kStationRatioChannel);
  table_channel.open_existing(path);
  StationTable table(read_station_entries(table_channel));
  EXPECT_EQ(table.size(), static_cast<std::size_t>(kMostStationEntries));

  const struct {
    std::int32_t number;
    char letter;
  } lookups[] = {{1000001, 'A'}, {1000001, 'P'}, {1000001, 'W'}, {1000002, 'P'},
                 {2000005, 'W'}, {2000167, 'W'}, {2000168, 'W'}, {2000170, 'W'},
                 {2000100, 'E'}, {0, 'A'},       {-1, 'A'}};
  for (const auto& lookup : lookups) {
    const StationRatioRecord* expected = file.find(lookup.number, lookup.letter);
    const StationRatioRecord* found = table.find(lookup.number, lookup.letter);
    ASSERT_EQ(found == nullptr, expected == nullptr) << lookup.number << lookup.letter;
    if (found == nullptr) continue;
    EXPECT_EQ(found->region, expected->region);
    EXPECT_EQ(found->station_number, expected->station_number);
    EXPECT_EQ(found->drainage_area, expected->drainage_area);
    EXPECT_EQ(found->ratio, expected->ratio);
    EXPECT_EQ(found->years, expected->years);
  }
  EXPECT_EQ(table.find(1000001, 'A')->drainage_area, 10.0f);
  EXPECT_EQ(table.find(1000001, 'P')->drainage_area, 20.0f);
  EXPECT_EQ(table.find(1000002, 'P')->drainage_area, 30.0f);  // left unset, kept from before
  EXPECT_EQ(table.find(2000168, 'W'), nullptr);
}

TEST(StationTable, AShortFileEndsBetweenEntries) {
  ScratchDir dir;
  InputChannel channel(kStationRatioChannel);
  channel.open_existing(dir.write("velkarratnew.dat", station_entry("EC", "1485000", "15") + "\n"));
  StationTable table(read_station_entries(channel));
  EXPECT_EQ(table.size(), 1u);
  EXPECT_NE(table.find(1485000, 'E'), nullptr);
}

}  // namespace
}  // namespace floodfreq::api
