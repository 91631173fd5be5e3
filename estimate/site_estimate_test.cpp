// Unit tests of one site's estimate.
#include "estimate/site_estimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "estimate/math_failure.h"
#include "estimate/return_periods.h"
#include "estimate/statistics.h"
#include "textio/test_support.h"

namespace floodfreq {
namespace {

using testing::failure_of;

const RegionDefinition& region(const char* code) {
  // Dereferenced without a check, so the code must be one of the six in the table.
  return *find_region(region_code(code));
}

// A model whose every return period has intercept 2, slopes 0.5, model
// standard error 0.2 and the covariance matrix `covariance` (column-ordered 4 x 4).
RegionModel model_with(const std::array<float, 16>& covariance) {
  // The t values stand in the order of the interval bounds, so index 3 of a row's bounds goes with
  // t = 2. Tests that need one return period to differ change the returned model afterwards.
  RegionModel model;
  model.t_value = {0.68f, 0.98f, 1.67f, 2.0f};
  model.model_error_variance.fill(0.04f);
  model.coefficient.fill({2.0f, 0.5f, 0.5f, 0.5f});
  model.covariance.fill(covariance);
  return model;
}

TEST(SiteEstimate, ExplanatoryVectorsAndStandardDeviations) {
  // The constructor does not compute a leverage or discharge, so the numbers in this model have no
  // effect on the results compared here.
  const RegionModel model = model_with({});
  // Most values make the logarithms whole numbers: 10 and 9 percent both enter as 1. Regions with
  // p = 2 leave the fourth component at 0, and the relief of the Blue Ridge changes S without
  // appearing in x0. For PU with 19 percent, S = 0.54627 - 0.0339 - 0.1486 * 1.30103 = 0.319037.
  const struct {
    const char* code;
    Characteristics characteristics;
    std::array<float, 4> x0;
    float s;
  } cases[] = {
      {"A ", {10.0f, 0.1f, 0.0f}, {1.0f, 1.0f, -1.0f, 0.0f}, 0.241f},
      {"B ", {10.0f, 9.0f, 1000.0f}, {1.0f, 1.0f, 1.0f, 0.0f}, 0.40233f},
      {"B ", {1.0f, 0.0f, 100.0f}, {1.0f, 0.0f, 0.0f, 0.0f}, 0.30598f},
      {"PR", {10.0f, 9.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.0f}, 0.30535f},
      {"PR", {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}, 0.33039f},
      {"PR", {100.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.0f, 0.0f}, 0.28031f},
      {"PU", {10.0f, 19.0f, 0.0f}, {1.0f, 1.0f, std::log10(20.0f), 0.0f}, 0.319037f},
      {"PU", {1.0f, 99.0f, 0.0f}, {1.0f, 0.0f, 2.0f, 0.0f}, 0.24907f},
      {"WC", {10.0f, 9.0f, 9.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 0.294f},
      {"EC", {10.0f, 10.0f, 9.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 0.20078f},
      {"EC", {10.0f, 100.0f, 99.0f}, {1.0f, 1.0f, 2.0f, 2.0f}, 0.30441f},
  };
  for (const auto& c : cases) {
    const SiteEstimate site(region(c.code), model, c.characteristics, {});
    // The vector is compared exactly, S within a tolerance because the expected values are rounded
    // decimals.
    EXPECT_EQ(site.explanatory_vector(), c.x0) << c.code;
    EXPECT_NEAR(site.standard_deviation(), c.s, 5e-6f) << c.code;
  }
}

TEST(SiteEstimate, RegressionDischargeAndStandardErrors) {
  // x0 = (1, 1, 1, 1) for WC: log10 Q is the sum of the four coefficients.
  const RegionModel model = model_with({});
  SiteEstimate site(region("WC"), model, {10.0f, 9.0f, 9.0f}, {});
  // Index 3 is the two-year period. The sum is 2 + 3 * 0.5 = 3.5, and with a zero covariance the
  // leverage is 0, so the prediction variance is exactly the model error variance of 0.04.
  const EstimateRow row = site.estimate(3);
  EXPECT_EQ(row.return_period, 2.0f);
  EXPECT_EQ(row.discharge, round_three_figures(std::pow(10.0f, 3.5f)));
  EXPECT_EQ(row.leverage, 0.0f);
  EXPECT_EQ(row.prediction_variance, 0.04f);
  EXPECT_EQ(row.sep_log, std::sqrt(0.04f));
  EXPECT_NEAR(row.sep_percent, 100.0 * std::sqrt(std::exp(5.302 * 0.04) - 1.0), 1e-3);
  // The last interval has t = 2, so the factor is 10^(0.2 * 2). Each bound is rounded once, from
  // the unrounded discharge.
  const float factor = std::pow(10.0f, std::sqrt(0.04f) * 2.0f);
  EXPECT_EQ(row.upper[3], round_three_figures(factor * std::pow(10.0f, 3.5f)));
  EXPECT_EQ(row.lower[3], round_three_figures(std::pow(10.0f, 3.5f) / factor));
}

TEST(SiteEstimate, LeverageLimitIsInclusive) {
  // For DA = 1 and SLOPE = 1 the vector is (1, 0, 0): the leverage is V(1, 1).
  const float limit = kReturnPeriods[0].leverage_limit;
  // The second pass uses the next float above the limit, the smallest step that can tell a strict
  // comparison from one that includes the limit.
  for (const bool above : {false, true}) {
    std::array<float, 16> covariance{};
    covariance[0] = above ? std::nextafter(limit, 1.0f) : limit;
    const RegionModel model = model_with(covariance);
    SiteEstimate site(region("A "), model, {1.0f, 1.0f, 0.0f}, {});
    EXPECT_EQ(site.estimate(0).leverage, covariance[0]);
    EXPECT_EQ(site.beyond_observed(), above);
  }
}

TEST(SiteEstimate, NegativeOrUndefinedLeverageCountsAndBecomesZero) {
  // With the vector (1, 0, 0) only the first element of each matrix reaches the leverage. Eleven
  // periods start at -0.001; index 4 then becomes NaN and index 6 positive.
  std::array<float, 16> covariance{};
  covariance[0] = -0.001f;
  RegionModel model = model_with(covariance);
  model.covariance[4][0] = std::numeric_limits<float>::quiet_NaN();
  model.covariance[6][0] = 0.001f;
  SiteEstimate site(region("A "), model, {1.0f, 1.0f, 0.0f}, {});
  for (int i = 0; i < kReturnPeriodCount; ++i) {
    const EstimateRow row = site.estimate(i);
    EXPECT_GE(row.leverage, 0.0f);
    // Holds for the replaced leverages as well: the variance is formed after the leverage has been
    // set to 0.
    EXPECT_EQ(row.prediction_variance, row.leverage + 0.04f);
  }
  // Nine negative leverages and one NaN are counted; the positive one at index 6 is not.
  EXPECT_EQ(site.negative_leverage_count(), 10);
  // The one positive leverage, 0.001, is under its limit of 0.0052403, and those set to 0 cannot
  // exceed theirs.
  EXPECT_FALSE(site.beyond_observed());
}

TEST(SiteEstimate, CharacteristicsWithoutALogarithmRaiseAMathFailureNamingThem) {
  const RegionModel model = model_with({});
  using K = MathKind;
  // An argument of exactly 0 is a singularity and a negative one a domain error. For percentages
  // the argument is one plus the value, so -1 gives the singularity and -2 the domain error; for
  // area, slope and relief it is the value itself.
  const struct {
    const char* code;
    Characteristics characteristics;
    MathKind kind;
    int characteristic;
  } cases[] = {
      {"A ", {0.0f, 0.1f, 0.0f}, K::Singularity, 0},
      {"A ", {10.0f, -0.1f, 0.0f}, K::Domain, 1},
      {"B ", {10.0f, -1.0f, 100.0f}, K::Singularity, 1},
      {"B ", {10.0f, 5.0f, 0.0f}, K::Singularity, 2},  // basin relief enters S only
      {"EC", {10.0f, -5.0f, 1.0f}, K::Domain, 1},
      {"WC", {10.0f, 1.0f, -2.0f}, K::Domain, 2},
  };
  for (const auto& c : cases) {
    // The constructor alone must raise the failure, before any estimate, which is why the expected
    // step has -1 as its return period.
    EXPECT_EQ(
        failure_of<MathFailure>(
            [&] { SiteEstimate(region(c.code), model, c.characteristics, {}); }),
        (MathFailure{
            MathFunction::Log10, c.kind, {EstimateStep::Characteristic, c.characteristic, -1}}))
        << c.code;
  }
  // A negative percentage above -1 is estimated.
  EXPECT_FALSE(failure_of<MathFailure>([&] {
    // The argument is 1 - 0.5 = 0.5, which has a logarithm.
    SiteEstimate(region("PR"), model, {10.0f, -0.5f, 0.0f}, {});
  }));
}

TEST(SiteEstimate, AnOverflowingStandardErrorRaisesAMathFailureAtItsReturnPeriod) {
  RegionModel model = model_with({});
  // The exponent of 106.04 is beyond single precision, whose largest value is near e^88.7. The
  // square root of 20 is taken earlier and succeeds, so the failure belongs to the percent step.
  model.model_error_variance[3] = 20.0f;  // exp(5.302 * 20) overflows
  SiteEstimate site(region("A "), model, {10.0f, 0.1f, 0.0f}, {});
  // The earlier periods keep the variance of 0.04 and must complete, as the rows before a failure
  // are still reported.
  for (int i = 0; i < 3; ++i)
    site.estimate(i);
  EXPECT_EQ(
      failure_of<MathFailure>([&] { site.estimate(3); }),
      (MathFailure{
          MathFunction::Exp, MathKind::Overflow, {EstimateStep::StandardErrorPercent, -1, 3}}));
}

TEST(RangeWarnings, StrictLimitsInTheRegionsOrder) {
  // Cases with values exactly on a limit expect no warning. The Blue Ridge relief of 99999 draws
  // none because its range is not checked, and the PU case with 10 percent draws only the range
  // warning, since range_warnings does not consult the gate.
  const struct {
    const char* code;
    Characteristics characteristics;
    std::vector<std::string_view> warnings;
  } cases[] = {
      {"A ", {0.52f, 0.06632f, 0.0f}, {}},
      {"A ", {293.7f, 0.22653f, 0.0f}, {}},
      {"A ",
       {0.51f, 0.23f, 0.0f},
       {" WARNING - Drainage area out of range of observed data",
        " WARNING - Land slope out of range of observed data"}},
      {"B ", {820.0f, 0.0f, 99999.0f}, {}},
      {"B ", {0.11f, 100.5f, 1.0f}, {" WARNING - Limestone out of range of observed data"}},
      {"PR", {258.07f, 4.4f, 0.0f}, {}},
      {"PR", {10.0f, 0.0f, 0.0f}, {" WARNING - Forest cover out of range of observed data"}},
      {"PU", {0.49f, 42.8f, 0.0f}, {}},
      {"PU", {102.05f, 10.0f, 0.0f}, {" WARNING - Impervious area out of range of observed data"}},
      {"WC", {0.1f, 0.0f, 26.4f}, {}},
      {"WC",
       {350.0f, 36.81f, 2.39f},
       {" WARNING - Drainage area out of range of observed data",
        " WARNING - Impervious area out of range of observed data",
        " WARNING - D-soils out of range of observed data"}},
      {"EC", {2.27f, 43.5f, 49.4f}, {}},
      {"EC",
       {2.26f, 5.0f, 49.5f},
       {" WARNING - Drainage area out of range of observed data",
        " WARNING - Basin Relief out of range of observed data",
        " WARNING - A-soils out of range of observed data"}},
  };
  for (const auto& c : cases) {
    const RangeWarnings warnings = range_warnings(region(c.code), c.characteristics);
    std::vector<std::string_view> texts;
    for (const Characteristic* characteristic : warnings.outside())
      texts.push_back(characteristic->warning);
    // Comparing the whole list checks the order of the warnings as well as their presence.
    EXPECT_EQ(texts, c.warnings) << c.code << " " << c.characteristics[0];
  }
}

}  // namespace
}  // namespace floodfreq
