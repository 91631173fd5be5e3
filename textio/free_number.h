// The scan of a free-form numeric value.
#pragma once

#include <cstdint>
#include <string_view>

namespace floodfreq {

/// A free-form numeric value taken apart by scan_free_number.
struct ScannedNumber {
  bool complete = false;  ///< the scanned text is a whole numeric value
  bool negative = false;
  bool has_sign = false;
  bool integral = true;         ///< no decimal point and no exponent
  bool plain_for_chars = true;  ///< acceptable to std::from_chars as it stands
  bool long_mantissa = false;   ///< more significant digits than an integer holds
  std::uint64_t mantissa = 0;   ///< the significant digits, as an integer
  int fraction_digits = 0;      ///< digits after the decimal point
  int exponent = 0;             ///< the written exponent, saturated
};

/// Scans the numeric value that starts at `first` (sign, digits, decimal
/// point, exponent), walking the text once; returns where the scan stopped:
/// at `last` or at the first character that cannot continue the value.
const char* scan_free_number(const char* first, const char* last, ScannedNumber& number);

/// The nearest single-precision value of the scanned `text`, a complete value.
float number_value(std::string_view text, const ScannedNumber& number);

/// Converts one free-form numeric value (sign, digits, optional decimal point,
/// optional exponent with the letter E, D or Q in either case) to the nearest
/// single-precision value; false when the text is not such a value. Values too
/// large for single precision become infinite, values too small become zero.
bool parse_free_real(std::string_view text, float& value);

/// The outcome of converting a free-form value for an integer target.
enum class IntegerParse { Ok, Syntax, OutOfRange };

/// Converts one free-form value for an integer target: digits with an optional
/// sign give that integer; a value with a decimal point or an exponent is
/// converted as a real and cut toward zero. Values beyond 32 bits are out of
/// range.
IntegerParse parse_free_integer(std::string_view text, std::int32_t& value);

/// The integer of the scanned `text`, a complete value (see parse_free_integer).
IntegerParse integer_value(std::string_view text, const ScannedNumber& number, std::int32_t& value);

}  // namespace floodfreq
