// Unit tests of the numeric helpers.
#include "estimate/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace floodfreq {
namespace {

TEST(MatrixProduct, UsesLeadingDimensionsAndIgnoresUnusedRows) {
  // A row vector times the leading 3 x 3 block of a 4 x 4 storage whose fourth
  // row holds values that must not be read.
  const float x[] = {1.0f, 2.0f, 3.0f};
  const float v[] = {1,  2,  3,  99,  //
                     4,  5,  6,  99,  //
                     7,  8,  9,  99,  //
                     99, 99, 99, 99};
  float t[3] = {-1, -1, -1};
  matrix_product(t, x, v, 1, 3, 3, 1, 1, 4);
  EXPECT_EQ(t[0], 14.0f);
  EXPECT_EQ(t[1], 32.0f);
  EXPECT_EQ(t[2], 50.0f);
  float h = -1;
  matrix_product(&h, t, x, 1, 3, 1, 1, 1, 3);
  EXPECT_EQ(h, 14.0f + 64.0f + 150.0f);
}

TEST(MatrixProduct, GeneralShapes) {
  // A = [1 2 3; 4 5 6] stored with leading dimension 3, B = [1 0; 0 1; 1 1].
  const float a[] = {1, 4, -7, 2, 5, -7, 3, 6, -7};
  const float b[] = {1, 0, 1, 0, 1, 1};
  float p[6] = {-1, -1, -1, -1, -1, -1};
  matrix_product(p, a, b, 2, 3, 2, 3, 3, 3);
  EXPECT_EQ(p[0], 4.0f);
  EXPECT_EQ(p[1], 10.0f);
  EXPECT_EQ(p[2], -1.0f);  // row 3 of P's storage is not written
  EXPECT_EQ(p[3], 5.0f);
  EXPECT_EQ(p[4], 11.0f);
}

TEST(MatrixProduct, EmptyExtents) {
  const float a[] = {1, 2};
  float p[2] = {-1, -1};
  matrix_product(p, a, a, 1, 0, 2, 1, 1, 1);
  EXPECT_EQ(p[0], 0.0f);
  EXPECT_EQ(p[1], 0.0f);
  float q[2] = {-1, -1};
  matrix_product(q, a, a, 0, 2, 2, 1, 1, 2);
  matrix_product(q, a, a, 1, 2, -3, 1, 1, 2);
  EXPECT_EQ(q[0], -1.0f);
  EXPECT_EQ(q[1], -1.0f);
}

TEST(MatrixProduct, RoundsTheRunningSumToSinglePrecision) {
  // 1 + 1e-8 is 1 in single precision, so the second term is lost before the third.
  const float a[] = {1.0f, 1.0e-8f, -1.0f};
  const float b[] = {1.0f, 1.0f, 1.0f};
  float p = -1;
  matrix_product(&p, a, b, 1, 3, 1, 1, 1, 3);
  EXPECT_EQ(p, 0.0f);
}

TEST(EquivalentYears, FollowsTheFrequencyFactor) {
  const float g = 0.489f;
  // With z = 0 the frequency factor is (2/g)((1 - g^2/36)^3 - 1), about -0.081.
  const double k0 = (2.0 / g) * (std::pow(1.0 - g * g / 36.0, 3) - 1.0);
  EXPECT_NEAR(k0, -0.081, 0.0005);
  const double f0 = 1 + g * k0 + 0.5 * (1 + 0.75 * g * g) * k0 * k0;
  EXPECT_NEAR(equivalent_years(0.241f, 0.0f, g, 0.01f), 0.241 * 0.241 * f0 / 0.01, 1e-4);
  for (const float z : {-0.84163f, 0.84162f, 2.87816f}) {
    const double k = (2.0 / g) * (std::pow(1.0 + g * z / 6.0 - g * g / 36.0, 3) - 1.0);
    const double f = 1 + g * k + 0.5 * (1 + 0.75 * g * g) * k * k;
    EXPECT_NEAR(equivalent_years(0.3f, z, g, 0.05f), 0.09 * f / 0.05, 1e-4) << z;
  }
}

TEST(EquivalentYears, InverselyProportionalToThePredictionVariance) {
  for (const float vp : {0.01f, 0.0437f, 0.2f}) {
    EXPECT_EQ(equivalent_years(0.241f, 1.28155f, 0.489f, 2.0f * vp),
              equivalent_years(0.241f, 1.28155f, 0.489f, vp) / 2.0f);
  }
}

TEST(RoundThreeFigures, Table) {
  const struct {
    float input;
    float expected;
  } cases[] = {
      {45.678f, 45.678f},
      {1000.0f, 1000.0f},
      {1000.4f, 1000.0f},
      {1004.9f, 1000.0f},
      {1005.0f, 1010.0f},
      {1234.5f, 1230.0f},
      {9999.0f, 10000.0f},
      {12345.0f, 12400.0f},
      {99950.0f, 100000.0f},
      {123456.0f, 124000.0f},
      {124449.0f, 125000.0f},
      {150000.0f, 150000.0f},
      {1234567.0f, 1240000.0f},
      {987654321.0f, 988000000.0f},
      {0.0f, 0.0f},
      {-5000.0f, -5000.0f},
      {1234567890.0f, 1235000000.0f},
      {523.456f, 523.456f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(round_three_figures(c.input), c.expected) << c.input;
  }
}

TEST(RoundThreeFigures, BeyondThirtyTwoBitUnits) {
  // Above about 2.1e15 the unit count no longer fits 32 bits; the value is kept
  // to whole millions as near as single precision holds it.
  for (const float x : {3.0e15f, 7.77e18f, 1.0e30f, 3.0e38f}) {
    const float rounded = round_three_figures(x);
    EXPECT_TRUE(std::isfinite(rounded)) << x;
    EXPECT_NEAR(rounded / x, 1.0f, 1.0e-6f) << x;
  }
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(round_three_figures(inf), inf);
  EXPECT_TRUE(std::isnan(round_three_figures(std::numeric_limits<float>::quiet_NaN())));
  // Just within 32 bits: 2.1e15 / 1e6 + 0.5 truncated gives whole millions.
  EXPECT_EQ(round_three_figures(2.1e15f), std::trunc(2.1e15f / 1.0e6f + 0.5f) * 1.0e6f);
}

// Every one of the six steps taken, as the rule says; round_three_figures
// stops at the first step that leaves the value as it is.
float every_step(float x) {
  float threshold = 1000.0f;
  float unit = 10.0f;
  for (int e = 3; e <= 8; ++e) {
    if (x > threshold) x = std::trunc(x / unit + 0.5f) * unit;
    threshold *= 10.0f;
    unit *= 10.0f;
  }
  return x;
}

TEST(RoundThreeFigures, StoppingEarlyChangesNothing) {
  std::uint32_t state = 12345u;
  for (int n = 0; n < 1000000; ++n) {
    state = state * 1664525u + 1013904223u;
    float x;
    std::memcpy(&x, &state, sizeof x);
    const float a = round_three_figures(x);
    const float b = every_step(x);
    ASSERT_TRUE(std::memcmp(&a, &b, sizeof a) == 0) << x;
  }
}

}  // namespace
}  // namespace floodfreq
