// Unit tests of the lists for people.
#include "textio/listing.h"

#include <gtest/gtest.h>

#include <vector>

namespace floodfreq {
namespace {

// Checks the joined text for three items, two, one and none, with several last separators.
TEST(Listing, JoinsByCommasAndTheLastSeparatorBeforeTheLast) {
  const std::vector<std::string> three = {"A", "B", "PR"};
  EXPECT_EQ(listing(three, " or "), "A, B or PR");
  // The separator goes in verbatim, so a comma before "or" must be part of it.
  EXPECT_EQ(listing(three, ", or "), "A, B, or PR");
  EXPECT_EQ(listing(three, ", "), "A, B, PR");
  const std::vector<std::string> two = {"A", "B"};
  // With two items the only gap is the last one, so no ", " appears.
  EXPECT_EQ(listing(two, " and "), "A and B");
  const std::vector<std::string> one = {"WC"};
  EXPECT_EQ(listing(one, " or "), "WC");
  EXPECT_EQ(listing({}, " or "), "");
}

}  // namespace
}  // namespace floodfreq
