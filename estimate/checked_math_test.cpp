// Unit tests of the checked math functions.
#include "estimate/checked_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "textio/test_support.h"

namespace floodfreq {
namespace {

using testing::failure_of;

// Pins down where the checked functions stop and what they let through: one test feeds arguments
// that must raise a failure, the next feeds limits and special values that must not, and the last
// fixes the names. The calls share this step, so comparing whole failures also shows that the step
// arrives unchanged.
constexpr MathStep kStep{EstimateStep::Characteristic, 1, -1};

TEST(CheckedFunctions, ArgumentsOutOfRangeRaiseAMathFailureAtTheirStep) {
  const float inf = std::numeric_limits<float>::infinity();
  using F = MathFunction;
  using K = MathKind;
  // The row with -1.0e-30 shows that the square root allows no tolerance for tiny negative values.
  const struct {
    float (*function)(float, const MathStep&);
    float x;
    MathFailure failure;
  } cases[] = {
      {checked_log10, 0.0f, {F::Log10, K::Singularity, kStep}},
      {checked_log10, -0.0f, {F::Log10, K::Singularity, kStep}},
      {checked_log10, -1.0f, {F::Log10, K::Domain, kStep}},
      {checked_log10, -inf, {F::Log10, K::Domain, kStep}},
      {checked_sqrt, -1.0e-30f, {F::Sqrt, K::Domain, kStep}},
      {checked_exp, 89.0f, {F::Exp, K::Overflow, kStep}},
      {checked_exp, inf, {F::Exp, K::Overflow, kStep}},
  };
  for (const auto& c : cases) {
    // The argument is printed on a mismatch because all rows fail at this same line.
    EXPECT_EQ(failure_of<MathFailure>([&] { c.function(c.x, kStep); }), c.failure) << c.x;
  }
}

TEST(CheckedFunctions, ArgumentsInRange) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(checked_log10(1000.0f, kStep), 3.0f);
  EXPECT_EQ(checked_log10(inf, kStep), inf);
  // A NaN is unequal even to itself, so EXPECT_EQ could not check this result.
  EXPECT_TRUE(std::isnan(checked_log10(nan, kStep)));
  EXPECT_EQ(checked_sqrt(0.25f, kStep), 0.5f);
  // Negative zero compares equal to zero, so only the sign bit shows that it came through
  // unchanged.
  EXPECT_TRUE(std::signbit(checked_sqrt(-0.0f, kStep)));
  EXPECT_TRUE(std::isnan(checked_sqrt(nan, kStep)));
  EXPECT_EQ(checked_exp(0.0f, kStep), 1.0f);
  // e^88 is about 1.7e38 and still fits a float; with the failing 89 above, this brackets the
  // overflow limit.
  EXPECT_EQ(checked_exp(88.0f, kStep), std::exp(88.0f));
  EXPECT_EQ(checked_exp(-200.0f, kStep), 0.0f);  // underflow gives 0
  EXPECT_EQ(checked_exp(-inf, kStep), 0.0f);
  EXPECT_TRUE(std::isnan(checked_exp(nan, kStep)));
}

TEST(CheckedFunctions, Names) {
  EXPECT_EQ(function_name(MathFunction::Log10), "log10");
  EXPECT_EQ(function_name(MathFunction::Sqrt), "sqrt");
  EXPECT_EQ(function_name(MathFunction::Exp), "exp");
  EXPECT_EQ(kind_name(MathKind::Singularity), "SING");
  EXPECT_EQ(kind_name(MathKind::Domain), "DOMAIN");
  EXPECT_EQ(kind_name(MathKind::Overflow), "OVERFLOW");
}

}  // namespace
}  // namespace floodfreq
