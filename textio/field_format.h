// Fixed-width real fields, rounded from the exact single-precision value.
#pragma once

#include <cstddef>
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

/// Longest text that format_real_text writes.
inline constexpr std::size_t kLongestRealText = 50;

/// Writes at `out` the text of `value` that a real field with room to spare
/// shows, without its blanks, and returns its length (at most
/// kLongestRealText): rounded to `decimals` decimals as format_real_field
/// rounds, with a "0" before the decimal point when the integer part is zero,
/// and a minus sign when negative, except for a value that rounds to zero;
/// "NaN", "Infinity" or "-Infinity". A value of any size is written out in
/// full. Requires 0 <= decimals <= kMostDecimals.
std::size_t format_real_text(char* out, float value, int decimals);

/// Writes `value` right-justified into exactly `width` characters at `out`,
/// with a minus sign directly before a negative value's first digit, or
/// `width` asterisks when it does not fit.
void format_integer_field(char* out, std::int32_t value, int width);

}  // namespace floodfreq
