// The eleven return periods with their normal deviates and leverage limits.
#pragma once

#include <array>

#include "data/region_model.h"

namespace floodfreq {

/// One return period of the estimate tables.
struct ReturnPeriod {
  /// Return period, years.
  float years;
  /// Standard normal deviate of the return period.
  float deviate;
  /// Largest leverage of an estimate that lies within the observed data.
  float leverage_limit;
};

/// The eleven return periods in report order; the same for every region (each
/// region adds its own skew, in its definition).
using ReturnPeriodTable = std::array<ReturnPeriod, kReturnPeriodCount>;

inline constexpr ReturnPeriodTable kReturnPeriods = {{
    {1.25f, -0.84163f, 0.0033848f},
    {1.5f, -0.43224f, 0.0033848f},
    {1.75f, -0.17733f, 0.0033848f},
    {2.0f, 0.0f, 0.0033848f},
    {5.0f, 0.84162f, 0.0033848f},
    {10.0f, 1.28155f, 0.0047911f},
    {25.0f, 1.75069f, 0.0052403f},
    {50.0f, 2.05375f, 0.005049f},
    {100.0f, 2.32635f, 0.0080319f},
    {200.0f, 2.57583f, 0.0098046f},
    {500.0f, 2.87816f, 0.01504f},
}};

}  // namespace floodfreq
