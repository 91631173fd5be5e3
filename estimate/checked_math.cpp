#include "estimate/checked_math.h"

#include <cmath>

#include "textio/failure.h"

namespace floodfreq {

float checked_log10(float x) {
  if (x == 0.0f) math_failure("log10", "SING", 6202);
  if (x < 0.0f) math_failure("log10", "DOMAIN", 6201);
  return std::log10(x);
}

float checked_sqrt(float x) {
  if (x < 0.0f) math_failure("sqrt", "DOMAIN", 6201);
  return std::sqrt(x);
}

float checked_exp(float x) {
  const float result = std::exp(x);
  if (std::isinf(result) && x > 0.0f) math_failure("exp", "OVERFLOW", 6203);
  return result;
}

}  // namespace floodfreq
