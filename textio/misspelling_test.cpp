// Unit tests of the near misses: edit distances and the known names misspelt.
#include "textio/misspelling.h"

#include <gtest/gtest.h>

#include <array>

namespace floodfreq {
namespace {

TEST(Misspelling, EditDistance) {
  struct Case {
    std::string_view a, b;
    std::size_t distance;
  };
  const Case cases[] = {
      {"station", "station", 0},  {"statoin", "station", 2},  {"staton", "station", 1},
      {"stations", "station", 1}, {"ste", "site", 1},         {"", "site", 4},
      {"forest", "a_soils", 6},   {"region", "regions_x", 3},
  };
  for (const Case& c : cases) {
    // With limit 2 a greater distance comes back as limit + 1, so "forest" and "a_soils", 6 edits
    // apart, must give 3.
    EXPECT_EQ(edit_distance(c.a, c.b, 2), std::min<std::size_t>(c.distance, 3))
        << c.a << "/" << c.b;
    // The swapped call checks that the order of the texts does not matter. Limit 10 lies above
    // each distance in the table, so the exact number is expected.
    EXPECT_EQ(edit_distance(c.b, c.a, 10), c.distance) << c.b << "/" << c.a;
  }
}

constexpr std::array<std::string_view, 5> kKnown = {"site", "region", "station", "forest",
                                                    "d_soils"};

// The limit comes from the known name's length: "site" allows 4 / 3 = 1 edit, while "region" and
// "station" allow 2. So "sites" (1 edit) matches and "state" (2 edits) does not.
TEST(Misspelling, MisspeltNamesAreTheKnownNameWithinTwoEditsOrAThirdOfItsLength) {
  struct Case {
    std::string_view key;
    std::optional<std::string_view> known;
  };
  const Case cases[] = {
      {"statoin", "station"},    {"regoin", "region"},       {"sites", "site"},
      {"a_soils", "d_soils"},     // a known name of another list
      {"station", std::nullopt},  // known itself
      {"huc12", std::nullopt},   {"latitude", std::nullopt}, {"x", std::nullopt},
      {"forests_", "forest"},    {"reach_id", std::nullopt}, {"state", std::nullopt},
      {"date", std::nullopt},  // two edits from the short "site"
      {"ste", "site"},           {"d_soil", "d_soils"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(misspelt_name(c.key, kKnown), c.known) << c.key;
  }
}

}  // namespace
}  // namespace floodfreq
