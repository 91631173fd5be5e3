// Checked math functions.
#include "estimate/checked_math.h"

#include <cmath>

namespace floodfreq {

// Wraps three single-precision functions so that an argument out of range becomes a thrown
// MathFailure carrying the caller's step, not an infinity or NaN that spreads through the
// estimate. Comparisons with NaN are false, so a NaN passes every check.
float checked_log10(float x, const MathStep& where) {
  // Negative zero also equals 0, so it is a Singularity and not a Domain failure.
  if (x == 0.0f) throw MathFailure{MathFunction::Log10, MathKind::Singularity, where};
  if (x < 0.0f) throw MathFailure{MathFunction::Log10, MathKind::Domain, where};
  return std::log10(x);
}

float checked_sqrt(float x, const MathStep& where) {
  if (x < 0.0f) throw MathFailure{MathFunction::Sqrt, MathKind::Domain, where};
  return std::sqrt(x);
}

float checked_exp(float x, const MathStep& where) {
  const float result = std::exp(x);
  // The limit lies between 88 and 89: e^89 is about 4.5e38, above the largest float, about 3.4e38.
  if (std::isinf(result) && x > 0.0f) {
    throw MathFailure{MathFunction::Exp, MathKind::Overflow, where};
  }
  return result;
}

}  // namespace floodfreq
