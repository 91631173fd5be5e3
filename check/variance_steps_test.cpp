// Unit tests of the jumps of a variance from one return period to the next.
#include "check/variance_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace floodfreq::check {
namespace {

// Eleven values growing slowly, as a region's variances do.
std::vector<double> smooth() {
  std::vector<double> values;
  // Each value is 1.07 times the one before, far below the step of 3, so a jump can come only from
  // a case's factors. Indexes run from 0 to 10, which makes 10 the last return period in the
  // cases.
  for (int j = 0; j < 11; ++j)
    values.push_back(0.0217 * std::pow(1.07, j));
  return values;
}

// An inner value must leave both neighbours on the same side. With value 4 times 10, its ratios
// are about 10.7 and 9.3, both beyond 3, while values 3 and 5 each differ from one neighbour only
// and are not named. The cases with a zero or an infinity also scale value 7 to show that one
// unusable value silences the whole series.
TEST(VarianceJumps, AValueBeyondTheStepFromItsNeighboursIsAJump) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    std::vector<std::pair<std::size_t, double>> scaled;  // value j times factor
    std::vector<std::size_t> expected;
  } cases[] = {
      {"smooth values", {}, {}},
      {"an exponent one too high inside", {{4, 10.0}}, {4}},
      {"an exponent one too low inside", {{6, 0.1}}, {6}},
      {"at the first return period", {{0, 10.0}}, {0}},
      {"at the last return period", {{10, 0.1}}, {10}},
      {"at the step itself, not beyond it", {{5, 3.0 / std::pow(1.07, 1.0)}}, {}},
      {"a step up that stays (every later value scaled)",
       {{5, 10}, {6, 10}, {7, 10}, {8, 10}, {9, 10}, {10, 10}},
       {}},
      {"up from one neighbour, down to the other (two steps up that stay)",
       {{5, 10}, {6, 100}, {7, 100}, {8, 100}, {9, 100}, {10, 100}},
       {}},
      {"two jumps", {{2, 10.0}, {8, 0.1}}, {2, 8}},
      {"the first two values both off: the end's neighbour jumps too", {{0, 10.0}, {1, 10.0}}, {}},
      {"a value that is not positive", {{3, 0.0}, {7, 10.0}}, {}},
      {"a value that is not finite", {{3, inf}, {7, 10.0}}, {}},
  };
  for (const auto& c : cases) {
    // Every case starts from a fresh series, so factors do not build up from one case to the next.
    std::vector<double> values = smooth();
    for (const auto& [j, factor] : c.scaled)
      values[j] *= factor;
    EXPECT_EQ(variance_jumps(values), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace floodfreq::check
