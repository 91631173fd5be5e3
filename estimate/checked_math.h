// The logarithm, square root and exponential that raise a math failure out of range.
#pragma once

#include "estimate/math_failure.h"

namespace floodfreq {

/// Base-10 logarithm that raises a MathFailure at `where` for a zero
/// (Singularity) or negative (Domain) argument. A NaN argument gives NaN.
float checked_log10(float x, const MathStep& where);

/// Square root that raises a MathFailure at `where` for a negative argument
/// (Domain). Negative zero and NaN pass through.
float checked_sqrt(float x, const MathStep& where);

/// Natural exponential that raises a MathFailure at `where` when the result
/// overflows (Overflow). An underflow gives 0; a NaN argument gives NaN.
float checked_exp(float x, const MathStep& where);

}  // namespace floodfreq
