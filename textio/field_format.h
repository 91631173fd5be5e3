// Fixed-width real fields, rounded from the exact single-precision value.
#pragma once

#include <cstdint>

namespace floodfreq {

/// Widest real field the formatter fills, and most decimals it shows.
inline constexpr int kWidestRealField = 24;
inline constexpr int kMostDecimals = 9;

/// Writes `value` into exactly `width` characters at `out`, rounded to
/// `decimals` decimals from its exact single-precision value, a value exactly
/// halfway rounding away from zero, right-justified.
///
/// The number shows its integer digits, a decimal point and exactly `decimals`
/// digits; an integer part of zero shows as "0" when the field has a free
/// column for it (a minus sign goes first when only one is free). A negative
/// value has its minus sign directly before the number, except a value that
/// rounds to zero, which shows no sign. A value that does not fit shows as
/// `width` asterisks. A NaN shows as "NaN"; an infinity as "Infinity" (or
/// "Inf" when that does not fit), with a minus sign when negative; each
/// right-justified, or asterisks when even the short form does not fit.
/// Requires 1 <= width <= kWidestRealField and 0 <= decimals <= kMostDecimals.
void format_real_field(char* out, float value, int width, int decimals);

/// Writes `value` right-justified into exactly `width` characters at `out`,
/// with a minus sign directly before a negative value's first digit, or
/// `width` asterisks when it does not fit.
void format_integer_field(char* out, std::int32_t value, int width);

}  // namespace floodfreq
