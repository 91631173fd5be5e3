// Unit tests of a batch site's estimates: the console's numbers, proximity outcomes and warnings.
#include "batch/estimates/site_estimates.h"

#include <gtest/gtest.h>

#include "batch/estimates/site_codes.h"
#include "data/regression_data_file.h"
#include "data/test_data.h"
#include "textio/test_support.h"

namespace floodfreq::batch {
namespace {

using api::StationTable;

using floodfreq::testing::model_section;
using floodfreq::testing::ScratchDir;

// Writes a data file holding only this region's section and loads it through the real loader, so
// the tests estimate with a model that went through the file format. The model is returned by
// value.
RegionModel model_of(const RegionDefinition& region) {
  ScratchDir dir;
  const std::string path =
      dir.write("mdregdat.txt", model_section(std::string(as_text(region.code)), region.p));
  InputChannel channel(kRegressionDataChannel);
  RegionModel model;
  load_region_model(channel, region.code, region.p, model, path);
  return model;
}

// The characteristics are positional, in the order the region asks for them, with the drainage
// area first. One-letter codes are passed padded with a space, as in "A ".
SiteRow site_in(const char* code, Characteristics characteristics,
                std::optional<std::int32_t> station = std::nullopt) {
  SiteRow site;
  site.region = find_region(region_code(code));
  site.characteristics = characteristics;
  site.station = station;
  return site;
}

// A table of one region A station with a drainage area of 12. The proximity tests below depend on
// that number: half of it is 6, so a site area of 18 is the largest one still adjusted.
StationTable stations() {
  StationRatioRecord station;
  station.region = region_code("A ");
  station.station_number = 1234567;
  station.drainage_area = 12.0f;
  station.ratio.fill(1.02f);
  station.years.fill(30.0f);
  return StationTable({station});
}

// Runs once without a station and once with the table's station, whose area differs from the
// site's by 2, well within the limit of 6. That covers both the plain and the adjusted path
// through estimate_site.
TEST(EstimateSite, IsTheSiteEstimateOfTheSameSite) {
  StationTable table = stations();
  for (const std::optional<std::int32_t> station :
       {std::optional<std::int32_t>(), std::optional<std::int32_t>(1234567)}) {
    const SiteRow site = site_in("A ", {10.0f, 0.1f, 0.0f}, station);
    const RegionModel model = model_of(*site.region);
    SiteEstimates estimates;
    std::string error;
    ASSERT_TRUE(estimate_site(site, model, table, estimates, error)) << error;
    api::TableStations source(table);
    // Built from the same inputs that estimate_site takes from the site: the region's letter and
    // the first characteristic, here 'A' and 10.
    SiteEstimate direct(
        *site.region, model, site.characteristics,
        station ? ProximityAdjustment(source, *station, 'A', 10.0f) : ProximityAdjustment());
    // The comparison is exact, with no tolerance, because both sides should do the same
    // arithmetic. The periods are asked for in ascending order, as estimate_site does, and
    // beyond_observed is compared only after the last one.
    for (int i = 0; i < kReturnPeriodCount; ++i) {
      const EstimateRow expected = direct.estimate(i);
      const EstimateRow& row = estimates.rows[static_cast<std::size_t>(i)];
      EXPECT_EQ(row.discharge, expected.discharge);
      EXPECT_EQ(row.sep_percent, expected.sep_percent);
      EXPECT_EQ(row.sep_log, expected.sep_log);
      EXPECT_EQ(row.years_of_record, expected.years_of_record);
      EXPECT_EQ(row.lower, expected.lower);
      EXPECT_EQ(row.upper, expected.upper);
    }
    EXPECT_EQ(estimates.proximity, station ? ProximityStatus::Adjusted : ProximityStatus::NotAsked);
    EXPECT_EQ(estimates.beyond_observed, direct.beyond_observed());
  }
}

// An unknown station or one with too different an area is an outcome, not a failure: estimate_site
// still returns true and only the status tells. For the third case, 18.5 - 12 = 6.5 exceeds 6.
TEST(EstimateSite, ProximityOutcomes) {
  StationTable table = stations();
  const struct {
    float area;
    std::int32_t station;
    ProximityStatus status;
    std::string_view code;
  } cases[] = {
      {10.0f, 1234567, ProximityStatus::Adjusted, "adjusted"},
      {18.0f, 1234567, ProximityStatus::Adjusted,
       "adjusted"},  // exactly half the station's area apart
      {18.5f, 1234567, ProximityStatus::AreaTooDifferent, "area_too_different"},
      {10.0f, 7654321, ProximityStatus::UnknownStation, "unknown_station"},
  };
  // One model serves all the cases, so the first region in the table has to be the one that "A "
  // names.
  const RegionModel model = model_of(kRegions[0]);
  for (const auto& c : cases) {
    SiteEstimates estimates;
    std::string error;
    ASSERT_TRUE(estimate_site(site_in("A ", {c.area, 0.1f, 0.0f}, c.station), model, table,
                              estimates, error));
    EXPECT_EQ(estimates.proximity, c.status) << c.area;
    EXPECT_EQ(proximity_code(estimates.proximity), c.code);
  }
  EXPECT_EQ(proximity_code(ProximityStatus::NotAsked), "not_asked");
}

// A zero argument to log10 is reported as SING and a negative one as DOMAIN. The WC case gives
// SING for -1, not DOMAIN, so that characteristic reaches the logarithm as zero, which fits one
// being added to it first.
TEST(EstimateSite, ACharacteristicWithNoLogarithmIsNamed) {
  StationTable table = stations();
  const struct {
    const char* code;
    Characteristics characteristics;
    std::string error;
  } cases[] = {
      {"A ", {0.0f, 0.1f, 0.0f}, "drainage_area 0 has no logarithm (log10: SING error)"},
      {"A ", {10.0f, -0.1f, 0.0f}, "land_slope -0.1 has no logarithm (log10: DOMAIN error)"},
      {"B ", {10.0f, 5.0f, 0.0f}, "basin_relief 0 has no logarithm (log10: SING error)"},
      {"WC", {10.0f, 5.0f, -1.0f}, "d_soils -1 has no logarithm (log10: SING error)"},
  };
  for (const auto& c : cases) {
    const SiteRow site = site_in(c.code, c.characteristics);
    SiteEstimates estimates;
    std::string error;
    // The model is loaded anew for each case because the regions differ.
    EXPECT_FALSE(estimate_site(site, model_of(*site.region), table, estimates, error));
    EXPECT_EQ(error, c.error);
  }
}

// Needs no model: the range warnings are computed directly and the other fields set by hand, so
// only the choice and order of codes is tested.
TEST(WarningCodes, InTheOrderOfTheClosingLines) {
  SiteRow site = site_in("EC", {1.0f, 2.0f, 60.0f});
  SiteEstimates estimates;
  estimates.range = range_warnings(*site.region, site.characteristics);
  EXPECT_EQ(warning_codes(estimates),
            (std::vector<std::string>{"drainage_area_out_of_range", "basin_relief_out_of_range",
                                      "a_soils_out_of_range"}));
  estimates.beyond_observed = true;
  estimates.negative_leverage_count = 11;
  // Cutting the count to 1 leaves just the first of the three range warnings, which shows that the
  // count limits what is listed.
  estimates.range.count = 1;
  EXPECT_EQ(warning_codes(estimates),
            (std::vector<std::string>{"beyond_observed_data", "negative_leverage:11",
                                      "drainage_area_out_of_range"}));
  site = site_in("PU", {10.0f, 19.0f, 0.0f});
  EXPECT_TRUE(warning_codes(SiteEstimates{}).empty());
}

}  // namespace
}  // namespace floodfreq::batch
