// Unit tests of the shortest text of a value.
#include "textio/shortest_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace floodfreq {
namespace {

TEST(ShortestText, ReadsBackAsTheSameSinglePrecisionValue) {
  EXPECT_EQ(shortest_text(10.0f), "10");
  EXPECT_EQ(shortest_text(0.1f), "0.1");
  EXPECT_EQ(shortest_text(-0.0339f), "-0.0339");
  EXPECT_EQ(shortest_text(1e20f), "1e+20");
  EXPECT_EQ(shortest_text(0.0215937f), "0.0215937");
  EXPECT_EQ(shortest_text(-std::numeric_limits<float>::infinity()), "-inf");
}

}  // namespace
}  // namespace floodfreq
