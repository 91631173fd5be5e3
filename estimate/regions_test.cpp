// The region table: finding a region by its code and where it stands.
#include "estimate/regions.h"

#include <gtest/gtest.h>

namespace floodfreq {
namespace {

TEST(Regions, EachEntryIsFoundByItsCodeAndStandsAtItsIndex) {
  for (std::size_t r = 0; r < kRegions.size(); ++r) {
    const RegionDefinition* found = find_region(kRegions[r].code);
    ASSERT_EQ(found, &kRegions[r]);
    EXPECT_EQ(region_index(*found), r);
  }
  EXPECT_EQ(find_region(region_code("pr")), nullptr);
  EXPECT_EQ(find_region(region_code("A")), &kRegions[0]);  // "A" is "A " with its blank
  EXPECT_EQ(code_text(kRegions[1]), "B");
  EXPECT_EQ(region_code_list(" or "), "A, B, PR, PU, WC or EC");
}

}  // namespace
}  // namespace floodfreq
