#include "estimate/checked_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "textio/test_support.h"

namespace floodfreq {
namespace {

using testing::run_end_of;

TEST(Failure, MathFailureReportsThreeLines) {
  const RunEnd end = run_end_of([] { checked_log10(0.0f); });
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.report, "\nrun-time error M6202: MATH\n- log10: SING error\n");
}

TEST(Failure, CheckedFunctions) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(run_end_of([] { checked_log10(-1.0f); }).report,
            "\nrun-time error M6201: MATH\n- log10: DOMAIN error\n");
  EXPECT_EQ(run_end_of([] { checked_log10(-0.0f); }).report,
            "\nrun-time error M6202: MATH\n- log10: SING error\n");
  EXPECT_EQ(run_end_of([&] { checked_log10(-inf); }).report,
            "\nrun-time error M6201: MATH\n- log10: DOMAIN error\n");
  EXPECT_EQ(run_end_of([] { checked_sqrt(-1.0e-30f); }).report,
            "\nrun-time error M6201: MATH\n- sqrt: DOMAIN error\n");
  EXPECT_EQ(run_end_of([] { checked_exp(89.0f); }).report,
            "\nrun-time error M6203: MATH\n- exp: OVERFLOW error\n");
  EXPECT_EQ(run_end_of([&] { checked_exp(inf); }).report,
            "\nrun-time error M6203: MATH\n- exp: OVERFLOW error\n");

  EXPECT_EQ(checked_log10(1000.0f), 3.0f);
  EXPECT_EQ(checked_log10(inf), inf);
  EXPECT_TRUE(std::isnan(checked_log10(nan)));
  EXPECT_EQ(checked_sqrt(0.25f), 0.5f);
  EXPECT_TRUE(std::signbit(checked_sqrt(-0.0f)));
  EXPECT_TRUE(std::isnan(checked_sqrt(nan)));
  EXPECT_EQ(checked_exp(0.0f), 1.0f);
  EXPECT_EQ(checked_exp(88.0f), std::exp(88.0f));
  EXPECT_EQ(checked_exp(-200.0f), 0.0f);  // underflow gives 0
  EXPECT_EQ(checked_exp(-inf), 0.0f);
  EXPECT_TRUE(std::isnan(checked_exp(nan)));
}

}  // namespace
}  // namespace floodfreq
