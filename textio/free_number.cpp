// Scanning free-form numbers.
#include "textio/free_number.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace floodfreq {
namespace {

bool is_digit(char c) {
  return static_cast<unsigned char>(c - '0') < 10;
}
bool is_exponent_letter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q';
}

// Most significant digits the scan keeps; more only mark the value as long.
constexpr int kKeptDigits = 19;
// Powers of ten that single precision holds exactly.
constexpr float kExactPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                       1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr int kLargestExactPower = 10;
constexpr std::uint64_t kLargestExactMantissa = std::uint64_t{1} << 24;

// The significant digits of a value, gathered in locals (a store through the
// scanned text's char pointer could otherwise alias them).
struct Digits {
  std::uint64_t mantissa = 0;
  int kept = 0;  // significant digits taken
  bool long_mantissa = false;

  // Adds the digits at `c` to the mantissa; returns where they end. Past
  // kKeptDigits digits the mantissa no longer counts: the value is long.
  const char* take(const char* c, const char* last) {
    std::uint64_t value = mantissa;
    int count = kept;
    for (; c != last; ++c) {
      const unsigned digit = static_cast<unsigned char>(*c) - unsigned{'0'};
      if (digit > 9) break;
      value = value * 10 + digit;
      ++count;
    }
    mantissa = value;
    kept = count;
    long_mantissa = count > kKeptDigits;
    return c;
  }
};

// Converts a valid numeric text that std::from_chars accepts as it stands.
float convert_plain(const char* first, const char* last) {
  float value = 0.0f;
  const auto [stop, error] = std::from_chars(first, last, value, std::chars_format::general);
  if (error == std::errc() && stop == last) return value;
  // Beyond the single-precision range: strtof rounds to the nearest value too,
  // giving an infinity or zero (or the nearest subnormal).
  const std::string copy(first, last);
  return std::strtof(copy.c_str(), nullptr);
}

}  // namespace

const char* scan_free_number(const char* first, const char* last, ScannedNumber& number) {
  ScannedNumber scan;
  const char* c = first;
  if (c != last && (*c == '+' || *c == '-')) {
    scan.has_sign = true;
    scan.negative = *c == '-';
    scan.plain_for_chars = scan.negative;
    ++c;
  }
  Digits digits;
  const char* const integer_part = c;
  while (c != last && *c == '0')
    ++c;  // leading zeros add nothing
  c = digits.take(c, last);
  bool any_digit = c != integer_part;
  if (c != last && *c == '.') {
    scan.integral = false;
    const char* const fraction = ++c;
    if (digits.mantissa == 0) {
      while (c != last && *c == '0')
        ++c;
    }
    c = digits.take(c, last);
    scan.fraction_digits = static_cast<int>(c - fraction);
    any_digit = any_digit || c != fraction;
  }
  scan.mantissa = digits.mantissa;
  scan.long_mantissa = digits.long_mantissa;
  if (any_digit && c != last && is_exponent_letter(*c)) {
    scan.integral = false;
    if (*c != 'e' && *c != 'E') scan.plain_for_chars = false;
    ++c;
    bool negative_exponent = false;
    if (c != last && (*c == '+' || *c == '-')) negative_exponent = *c++ == '-';
    const char* const exponent_digits = c;
    int exponent = 0;
    for (; c != last && is_digit(*c); ++c) {
      if (exponent < 100000) exponent = exponent * 10 + (*c - '0');
    }
    scan.exponent = negative_exponent ? -exponent : exponent;
    scan.complete = c != exponent_digits;
  } else {
    scan.complete = any_digit;
  }
  number = scan;
  return c;
}

// A short mantissa with a small power of ten is one correctly rounded product
// or quotient of two exact single-precision values; any other text goes to
// std::from_chars, a leading plus sign and the exponent letters D and Q first
// rewritten into the form it reads.
float number_value(std::string_view text, const ScannedNumber& number) {
  const int power = number.exponent - number.fraction_digits;
  if (!number.long_mantissa && number.mantissa <= kLargestExactMantissa &&
      power >= -kLargestExactPower && power <= kLargestExactPower) {
    const float mantissa = static_cast<float>(number.mantissa);
    const float magnitude =
        power >= 0 ? mantissa * kExactPowersOfTen[power] : mantissa / kExactPowersOfTen[-power];
    return number.negative ? -magnitude : magnitude;
  }
  if (number.plain_for_chars) return convert_plain(text.data(), text.data() + text.size());
  std::string normal;
  normal.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 0 && c == '+') continue;
    normal += is_exponent_letter(c) ? 'e' : c;
  }
  return convert_plain(normal.data(), normal.data() + normal.size());
}

IntegerParse integer_value(std::string_view text, const ScannedNumber& number,
                           std::int32_t& value) {
  if (!number.integral) {
    const float real = number_value(text, number);
    if (!(real >= -2147483648.0f && real < 2147483648.0f)) return IntegerParse::OutOfRange;
    value = static_cast<std::int32_t>(real);
    return IntegerParse::Ok;
  }
  const std::uint64_t limit = number.negative ? 2147483648u : 2147483647u;
  if (number.long_mantissa || number.mantissa > limit) return IntegerParse::OutOfRange;
  value = number.negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(number.mantissa))
                          : static_cast<std::int32_t>(number.mantissa);
  return IntegerParse::Ok;
}

bool parse_free_real(std::string_view text, float& value) {
  ScannedNumber number;
  const char* end = text.data() + text.size();
  if (scan_free_number(text.data(), end, number) != end || !number.complete) return false;
  value = number_value(text, number);
  return true;
}

IntegerParse parse_free_integer(std::string_view text, std::int32_t& value) {
  ScannedNumber number;
  const char* end = text.data() + text.size();
  if (scan_free_number(text.data(), end, number) != end || !number.complete) {
    return IntegerParse::Syntax;
  }
  return integer_value(text, number, value);
}

}  // namespace floodfreq
