// The numeric helpers of the estimate, in single precision.
#include "estimate/statistics.h"

#include <cmath>

namespace floodfreq {

float equivalent_years(float s, float z, float g, float vp) {
  const float bracket = (1.0f + (g * z) / 6.0f) - (g * g) / 36.0f;
  const float cube = (bracket * bracket) * bracket;
  const float frequency_factor = cube * (2.0f / g) - 2.0f / g;
  const float variance_factor =
      (frequency_factor * g + 1.0f) +
      (frequency_factor * frequency_factor) * (0.5f * (0.75f * (g * g) + 1.0f));
  return ((s * s) * variance_factor) / vp;
}

float round_three_figures(float x) {
  float threshold = 1000.0f;
  float unit = 10.0f;
  for (int e = 3; e <= 8; ++e) {
    // A value that a step leaves as it is stays as it is at every later step,
    // whose thresholds are higher.
    if (!(x > threshold)) break;
    const float units = x / unit;
    const float whole = std::trunc(units + 0.5f);
    x = whole * unit;
    threshold *= 10.0f;
    unit *= 10.0f;
  }
  return x;
}

}  // namespace floodfreq
