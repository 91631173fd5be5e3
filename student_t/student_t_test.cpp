// Unit tests of the Student's t quantiles and of the fit of degrees of freedom
// to written t values.
#include "student_t/student_t.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace floodfreq::student_t {
namespace {

// Checks the quantiles against known values, then the reading of written numbers, and last the fit
// that builds on both. The fit tests turn four texts into level values through region_values, so
// they exercise the parser's half units as well as the search for degrees of freedom. They cover
// whole degrees, the lowest allowed degree, the normal limit and sets that no single distribution
// reproduces.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(TwoSidedT, KnownQuantiles) {
  const struct {
    double degrees;
    double percent;
    double t;
  } cases[] = {
      {1, 50, 1.0},       {1, 95, 12.706205},        {5, 90, 2.015048},
      {10, 95, 2.228139}, {30, 95, 2.042272},        {120, 95, 1.979930},
      {37, 95, 2.026192}, {kInfinity, 95, 1.959964}, {kInfinity, 50, 0.674490},
      {2.5, 99, 7.12},
  };
  for (const auto& c : cases) {
    // The expected value for 2.5 degrees is a rough one, so it gets a tolerance of 0.5; the others
    // are held to half a unit of the sixth decimal.
    EXPECT_NEAR(two_sided_t(c.degrees, c.percent), c.t, c.degrees == 2.5 ? 0.5 : 5e-7)
        << c.degrees << " degrees, " << c.percent << " percent";
  }
  // Quantiles fall as the degrees rise, so the value for 2.5 must lie strictly between those for 2
  // and 3. This pins down fractional degrees more firmly than the loose tolerance above.
  EXPECT_LT(two_sided_t(2.5, 99), two_sided_t(2, 99));
  EXPECT_GT(two_sided_t(2.5, 99), two_sided_t(3, 99));
  // Both ends of the percent range are excluded, 0.5 degrees is below the fewest allowed, and NaN
  // fails the comparison with that minimum.
  for (const auto& [degrees, percent] :
       {std::pair{10.0, 0.0}, {10.0, 100.0}, {10.0, -5.0}, {0.5, 50.0}, {std::nan(""), 50.0}}) {
    EXPECT_TRUE(std::isnan(two_sided_t(degrees, percent))) << degrees << ", " << percent;
  }
}

TEST(WrittenValue, ThePrecisionIsThatOfTheLastDigitWritten) {
  // The half unit is 0.5 times ten to the exponent less the fraction digits. "1.5D-1" has one
  // fraction digit and exponent -1, giving 0.5 * 10^-2 = 5e-3; ".25q1" has two and exponent 1,
  // giving 0.5 * 10^-1 = 0.05.
  const struct {
    const char* text;
    double value;
    double half_unit;
  } cases[] = {
      {"0.681178", 0.681178, 5e-7}, {"2.0262E+00", 2.0262, 5e-5},
      {"1.5D-1", 0.15, 5e-3},       {"12", 12, 0.5},
      {"-0.5", -0.5, 0.05},         {"+3.", 3, 0.5},
      {".25q1", 2.5, 0.05},         {"6.81178e-1", 0.681178, 5e-7},
  };
  for (const auto& c : cases) {
    const auto value = written_value(c.text);
    // Stops the test here on a refused text, before the empty optional is dereferenced.
    ASSERT_TRUE(value) << c.text;
    EXPECT_DOUBLE_EQ(value->value, c.value) << c.text;
    EXPECT_DOUBLE_EQ(value->half_unit, c.half_unit) << c.text;
  }
  // These lack mantissa digits, lack exponent digits, or go on with a character that is no
  // exponent letter, such as the second point of "1.2.3".
  for (const char* text : {"", "x", ".", "1.2.3", "1e", "1e+", "2,5", "1x", "--1"}) {
    EXPECT_FALSE(written_value(text)) << text;
  }
}

// The four t values of a region, as a data file writes them, at 50, 67, 90
// and 95 percent.
std::array<LevelValue, 4> region_values(const std::array<const char*, 4>& texts) {
  constexpr std::array<double, 4> kLevels = {50, 67, 90, 95};
  std::array<LevelValue, 4> values;
  // The texts must be readable numbers in the order of kLevels: the optional is dereferenced
  // without a test.
  for (std::size_t k = 0; k < 4; ++k)
    values[k] = {kLevels[k], *written_value(texts[k])};
  return values;
}

TEST(FitDegreesOfFreedom, ValuesOfOneDistributionGiveItsDegrees) {
  const struct {
    std::array<const char*, 4> texts;
    double degrees;
  } cases[] = {
      {{"0.681178", "0.987110", "1.687094", "2.026192"}, 37},  // six decimals
      {{"0.700", "1.024", "1.812", "2.228"}, 10},              // three decimals
      {{"0.7267", "1.0787", "2.0150", "2.5706"}, 5},
      {{"1.000000", "1.753187", "6.313752", "12.706205"}, 1},  // the fewest allowed
  };
  for (const auto& c : cases) {
    const auto values = region_values(c.texts);
    const Fit fit = fit_degrees_of_freedom(values);
    ASSERT_TRUE(fit.fits) << c.texts[0];
    // Exact equality holds because the fit chooses a whole number from the floor and ceiling of
    // its middle, not a value from the bisection itself.
    EXPECT_EQ(fit.degrees_of_freedom, c.degrees) << c.texts[0];
    EXPECT_TRUE(fit.range.contains(c.degrees)) << c.texts[0];
    ASSERT_EQ(fit.each.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_TRUE(fit.each[k].contains(c.degrees)) << c.texts[0] << " value " << k;
      // Each value reads back from the fitted distribution at its precision.
      EXPECT_LE(std::abs(fit.t_at(values[k].percent) - values[k].t.value), values[k].t.half_unit)
          << c.texts[0] << " value " << k;
    }
  }
}

TEST(FitDegreesOfFreedom, FewerDecimalsAllowMoreDegrees) {
  const Fit six =
      fit_degrees_of_freedom(region_values({"0.681178", "0.987110", "1.687094", "2.026192"}));
  const Fit two = fit_degrees_of_freedom(region_values({"0.68", "0.99", "1.69", "2.03"}));
  ASSERT_TRUE(six.fits && two.fits);
  EXPECT_LT(six.range.highest - six.range.lowest, 2.0);
  EXPECT_GT(two.range.highest - two.range.lowest, 3.0);
  EXPECT_TRUE(two.range.contains(37));
}

TEST(FitDegreesOfFreedom, NormalQuantilesStandForUnboundedDegrees) {
  const Fit fit = fit_degrees_of_freedom(region_values({"0.6745", "0.9741", "1.6449", "1.9600"}));
  ASSERT_TRUE(fit.fits);
  // Each text less its half unit is at or below the normal quantile, for example 0.67445 against
  // 0.674490, so no value sets an upper limit.
  EXPECT_EQ(fit.range.highest, kInfinity);
  EXPECT_GT(fit.range.lowest, 1000);
  // With an infinite upper end the fitted middle is twice the lowest degrees, a finite number, so
  // the result is only close to the normal quantile.
  EXPECT_NEAR(fit.t_at(99), 2.5758, 5e-4);
}

TEST(FitDegreesOfFreedom, ValuesOfDifferentDistributionsDoNotFit) {
  // The 90 percent value of 12 degrees of freedom among those of 37.
  const Fit fit =
      fit_degrees_of_freedom(region_values({"0.681178", "0.987110", "1.782288", "2.026192"}));
  EXPECT_FALSE(fit.fits);
  EXPECT_TRUE(std::isnan(fit.degrees_of_freedom));
  EXPECT_TRUE(std::isnan(fit.t_at(80)));
  // The separate ranges are kept even when their intersection is empty, which lets a caller see
  // which value disagrees.
  ASSERT_EQ(fit.each.size(), 4u);
  EXPECT_TRUE(fit.each[0].contains(37));
  EXPECT_TRUE(fit.each[2].contains(12));
  EXPECT_FALSE(fit.each[2].contains(37));
  // An exponent typed wrong: no degrees of freedom give the value at all.
  const Fit typo =
      fit_degrees_of_freedom(region_values({"0.681178", "0.987110", "1.687094", "2.026192E+01"}));
  // The text reads as about 20.26, above the largest 95 percent value allowed, 12.706 at 1 degree.
  EXPECT_FALSE(typo.fits);
  EXPECT_TRUE(typo.each[3].empty());
  // Below the normal distribution's quantile: none either.
  EXPECT_TRUE(reproducing_range({50, *written_value("0.6")}).empty());
  // With no values the common range is never narrowed, so the fit must refuse the empty set
  // explicitly.
  EXPECT_FALSE(fit_degrees_of_freedom({}).fits);
}

}  // namespace
}  // namespace floodfreq::student_t
