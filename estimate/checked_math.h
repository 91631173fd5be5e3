#pragma once

namespace floodfreq {

/// Base-10 logarithm that ends the run for a zero ("SING", 6202) or negative
/// ("DOMAIN", 6201) argument. A NaN argument gives NaN.
float checked_log10(float x);

/// Square root that ends the run for a negative argument ("DOMAIN", 6201).
/// Negative zero and NaN pass through.
float checked_sqrt(float x);

/// Natural exponential that ends the run when the result overflows
/// ("OVERFLOW", 6203). An underflow gives 0; a NaN argument gives NaN.
float checked_exp(float x);

}  // namespace floodfreq
