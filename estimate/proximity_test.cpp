// Unit tests of the proximity adjustment.
#include "estimate/proximity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace floodfreq {
namespace {

// Stations held in memory, found as the station-ratio file's lookup finds them.
class Stations : public StationSource {
 public:
  explicit Stations(std::vector<StationRatioRecord> entries) : entries_(std::move(entries)) {}
  const StationRatioRecord* find(std::int32_t station_number, char region_letter) override {
    ++lookups;
    for (const StationRatioRecord& entry : entries_) {
      // Only the region's first character is compared, and both number and letter must match.
      if (entry.station_number == station_number && entry.region[0] == region_letter) {
        // Points into entries_, which does not change after construction, so the pointer holds as
        // long as this object lives.
        return &entry;
      }
    }
    return nullptr;
  }

  // Counts misses as well as hits, so a test can tell whether adjust() went on asking after a
  // refusal.
  int lookups = 0;

 private:
  std::vector<StationRatioRecord> entries_;
};

// A station of region A with the same ratio and years at every return period.
StationRatioRecord station(std::int32_t number, float area, float ratio, float years) {
  StationRatioRecord record;
  record.region = region_code("A ");
  record.station_number = number;
  record.drainage_area = area;
  // Equal values in every slot let a test expect the same result whatever index it passes.
  record.ratio.fill(ratio);
  record.years.fill(years);
  return record;
}

TEST(WeighStation, WeightMovesFromTheRatioTowardOne) {
  // Half the station's area is 10, so the three sites below, at 20, 30 and 30.01, lie at no
  // distance, exactly at the limit and just past it.
  const StationRatioRecord gauge = station(1234567, 20.0f, 1.05f, 40.0f);
  ProximityStatus status = ProximityStatus::Adjusted;
  const StationWeighting same = weigh_station(gauge, 20.0f, 12.0f, 3, status);
  EXPECT_EQ(status, ProximityStatus::Adjusted);
  // With no difference in area nothing is subtracted, so the ratio comes back exactly.
  EXPECT_EQ(same.weight, 1.05f);
  // The increment is 28, the gap between 40 and 12 years, but it passes through a product and a
  // quotient, hence the tolerance.
  EXPECT_NEAR(same.years_increment + 12.0f, 40.0f, 1e-4f);
  // At the limit the ratio's whole excess of 0.05 is taken off, which leaves weight 1 and so no
  // added years.
  const StationWeighting half = weigh_station(gauge, 30.0f, 12.0f, 3, status);
  EXPECT_EQ(status, ProximityStatus::Adjusted);  // exactly half the station's area is accepted
  EXPECT_EQ(half.weight, 1.0f);
  EXPECT_EQ(half.years_increment, 0.0f);
  // The same status variable was Adjusted after both earlier calls, so the change must come from
  // this one.
  const StationWeighting beyond = weigh_station(gauge, 30.01f, 12.0f, 3, status);
  EXPECT_EQ(status, ProximityStatus::AreaTooDifferent);
  EXPECT_EQ(beyond.weight, 1.0f);
  EXPECT_EQ(beyond.years_increment, 0.0f);
}

TEST(WeighStation, RatioOfExactlyOneTakesTheLimitForm) {
  const StationRatioRecord gauge = station(1234567, 20.0f, 1.0f, 40.0f);
  ProximityStatus status = ProximityStatus::Adjusted;
  // The area difference of 5 is half of the limit of 10, so half of the 28-year gap is added,
  // which is 14. The general formula would divide 0 by 0 here.
  const StationWeighting w = weigh_station(gauge, 25.0f, 12.0f, 0, status);
  EXPECT_EQ(w.weight, 1.0f);
  EXPECT_EQ(w.years_increment, 0.5f * 28.0f);
  EXPECT_FALSE(std::isnan(w.years_increment));
}

TEST(ProximityAdjustment, AdjustsEveryReturnPeriodTowardTheStation) {
  Stations stations({station(1234567, 10.0f, 1.1f, 50.0f)});
  // The site's area equals the station's, so the full ratio of 1.1 applies as the weight.
  ProximityAdjustment adjustment(stations, 1234567, 'A', 10.0f);
  for (int i = 0; i < 11; ++i) {
    // Set afresh for each period because adjust() changes the values in place.
    AdjustedValues values{1000.0f, 0.04f, 0.2f, 10.0f};
    adjustment.adjust(i, values);
    EXPECT_EQ(adjustment.status(), ProximityStatus::Adjusted);
    // log10(1000) is 3, so the expected discharge is 10^3.3, about 1995. The tolerance covers
    // single-precision rounding of the power.
    EXPECT_NEAR(values.discharge, std::pow(10.0, 1.1 * 3.0), 0.5);
    EXPECT_NEAR(values.years_of_record, 50.0f, 1e-4f);
    EXPECT_NEAR(values.prediction_variance, 0.04 * 10.0 / 50.0, 1e-7);
    // Exact equality works because checked_sqrt takes the same single-precision square root of the
    // same value.
    EXPECT_EQ(values.sep_log, std::sqrt(values.prediction_variance));
    EXPECT_EQ(adjustment.weighting().weight, 1.1f);
    EXPECT_NEAR(adjustment.weighting().years_increment, 40.0f, 1e-4f);
    ASSERT_NE(adjustment.station_entry(), nullptr);
    EXPECT_EQ(adjustment.station_entry()->drainage_area, 10.0f);
  }
  EXPECT_EQ(stations.lookups, 11);  // the station is looked up once per return period
  EXPECT_EQ(adjustment.station_number(), 1234567);
}

TEST(ProximityAdjustment, ARefusalRunsWithWeightOneAndEndsTheLookups) {
  // Each row departs from the one held station (1234567, region A, area 10) in a single respect:
  // number, letter, then area. A site of 15.01 differs by 5.01, just over half the station's area.
  const struct {
    std::int32_t number;
    char letter;
    float site_area;
    ProximityStatus status;
  } cases[] = {
      {7654321, 'A', 10.0f, ProximityStatus::UnknownStation},
      {1234567, 'B', 10.0f, ProximityStatus::UnknownStation},
      {1234567, 'A', 15.01f, ProximityStatus::AreaTooDifferent},
  };
  for (const auto& c : cases) {
    // Built anew for each row, so the lookup count starts at 0.
    Stations stations({station(1234567, 10.0f, 1.1f, 50.0f)});
    ProximityAdjustment adjustment(stations, c.number, c.letter, c.site_area);
    AdjustedValues first{523.456f, 0.04f, 0.2f, 10.0f};
    adjustment.adjust(0, first);
    EXPECT_EQ(adjustment.status(), c.status);
    // The refusing call still takes the discharge through a logarithm and a power, so it comes
    // back only nearly equal. The years merely gain 0 and stay exact.
    EXPECT_NEAR(first.discharge, 523.456f, 0.001f);
    EXPECT_NEAR(first.prediction_variance, 0.04f, 1e-8f);
    EXPECT_EQ(first.years_of_record, 10.0f);
    AdjustedValues later{523.456f, 0.04f, 0.2f, 10.0f};
    // The status is already a refusal, so this call returns before any lookup or arithmetic. That
    // is why the checks below are exact and the count stays at 1.
    adjustment.adjust(1, later);
    EXPECT_EQ(later.discharge, 523.456f);  // untouched
    EXPECT_EQ(later.sep_log, 0.2f);
    EXPECT_EQ(stations.lookups, 1);
    EXPECT_EQ(adjustment.weighting().weight, 1.0f);
    EXPECT_EQ(adjustment.weighting().years_increment, 0.0f);
    // The entry is known when the station was found but refused for its area.
    EXPECT_EQ(adjustment.station_entry() != nullptr, c.status == ProximityStatus::AreaTooDifferent);
  }
}

TEST(ProximityAdjustment, NotAskedChangesNothing) {
  // A default adjustment has a null station source, so adjust() must return on the status before
  // it reaches a lookup.
  ProximityAdjustment adjustment;
  AdjustedValues values{523.456f, 0.04f, 0.2f, 10.0f};
  adjustment.adjust(0, values);
  EXPECT_EQ(adjustment.status(), ProximityStatus::NotAsked);
  EXPECT_EQ(values.discharge, 523.456f);
  EXPECT_EQ(values.years_of_record, 10.0f);
}

}  // namespace
}  // namespace floodfreq
