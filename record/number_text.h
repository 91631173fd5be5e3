// The text of a record's number: the console report's field without its padding.
#pragma once

#include <array>
#include <string_view>

#include "textio/field_format.h"
#include "textio/real_text.h"

namespace floodfreq::record {

/// Room for the text of any single-precision value with up to four decimals.
inline constexpr std::size_t kNumberTextRoom = 64;

/// Storage of a number's text.
using NumberText = std::array<char, kNumberTextRoom>;

/// `value` with `decimals` decimals (0 to 4), as a field of the console
/// report shows it but without the blanks that pad the field and without the
/// decimal point that ends a field of no decimals ("627" for "  627.", "39.49",
/// "0.0385"). Rounding is the report's: from the exact single-precision value,
/// halfway away from zero. A value too wide for the report's field is written
/// out in full instead of as asterisks. A NaN is "NaN" and an infinity
/// "Infinity" or "-Infinity". The text lives in `room`.
std::string_view number_text(float value, int decimals, NumberText& room);

/// Writes the text of number_text(value, decimals) at `out`, which has room
/// for kNumberTextRoom characters, and returns where it ends. Defined here,
/// for the record writers' loops over many numbers.
inline char* write_number_text(char* out, float value, int decimals) {
  static_assert(kNumberTextRoom >= kLongestRealText);
  char* const end = out + format_real_text(out, value, decimals);
  // A field of no decimals ends with its decimal point, which the text leaves out.
  return decimals == 0 && end[-1] == '.' ? end - 1 : end;
}

/// write_number_text(out, value, Decimals), with Decimals fixed so that the
/// number is written inline.
template <int Decimals>
char* write_number_text(char* out, float value) {
  static_assert(kNumberTextRoom >= kLongestRealText);
  char* const end = write_real_text<Decimals>(out, value);
  if constexpr (Decimals == 0) return end[-1] == '.' ? end - 1 : end;
  return end;
}

/// The value that number_text's text of `value` with `decimals` decimals (0 to
/// 4) stands for, as the double nearest to it: what reading the text back
/// gives (NaN for "NaN", an infinity for "Infinity"), without writing it.
double number_value(float value, int decimals);

/// Whether `text` from number_text is a finite number (not NaN or an infinity).
inline bool is_finite_text(std::string_view text) {
  return !text.empty() && text.back() >= '0' && text.back() <= '9';
}

}  // namespace floodfreq::record
