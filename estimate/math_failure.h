// MathFailure: a function's argument out of range, and the step of the estimate it was met at.
#pragma once

#include <cstdint>
#include <string_view>

namespace floodfreq {

/// The mathematical functions whose argument the estimate checks.
enum class MathFunction : std::uint8_t { Log10, Sqrt, Exp };

/// How an argument was outside a function's range.
enum class MathKind : std::uint8_t {
  Singularity,  ///< the logarithm of zero
  Domain,       ///< the logarithm or square root of a negative number
  Overflow,     ///< an exponential too large for single precision
};

/// The step of a site's estimate that a checked function served.
enum class EstimateStep : std::uint8_t {
  Characteristic,        ///< the logarithm of a characteristic (explanatory vector or S)
  StandardError,         ///< the standard error in log units, from the prediction variance
  StandardErrorPercent,  ///< the standard error in percent
  PredictionInterval,    ///< the factors of the prediction intervals
  ProximityAdjustment,   ///< the adjustment toward a nearby station
  GagedWeighting,        ///< the weighting of an estimate with a gaged one
};

/// Where a checked function was called: the step, and the characteristic
/// (counted from 0 in the region's order) or the return period (counted from 0)
/// it was working on, -1 where none applies.
struct MathStep {
  EstimateStep step;
  int characteristic = -1;
  int return_period = -1;

  bool operator==(const MathStep&) const = default;
};

/// A mathematical function that met an argument outside its range, raised
/// (thrown) by the checked functions. Nothing catches it but a front end.
struct MathFailure {
  MathFunction function;
  MathKind kind;
  MathStep where;

  bool operator==(const MathFailure&) const = default;
};

/// The function's name: "log10", "sqrt" or "exp".
std::string_view function_name(MathFunction function);

/// The kind's name: "SING", "DOMAIN" or "OVERFLOW".
std::string_view kind_name(MathKind kind);

}  // namespace floodfreq
