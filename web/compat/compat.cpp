// The floating-point conversions of compat.h, on the C library's printf and
// strtod families, which convert between binary and decimal exactly.
#include "web/compat/compat.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

namespace {

template <class T>
struct Binary;

template <>
struct Binary<float> {
  static constexpr int kMostDigits = 9;  ///< digits that tell every float apart
  static float parse(const char* text) { return std::strtof(text, nullptr); }
};

template <>
struct Binary<double> {
  static constexpr int kMostDigits = 17;  ///< digits that tell every double apart
  static double parse(const char* text) { return std::strtod(text, nullptr); }
};

std::to_chars_result put(char* first, char* last, std::string_view text) {
  if (static_cast<std::size_t>(last - first) < text.size()) {
    return {last, std::errc::value_too_large};
  }
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

template <class T>
const char* special_text(T value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return std::signbit(value) ? "-inf" : "inf";
  return nullptr;
}

// A decimal of `count` significant digits, the first at the power `exponent`
// of ten: mantissa * 10^(exponent - count + 1).
struct Decimal {
  std::uint64_t mantissa = 0;
  int count = 0;
  int exponent = 0;
};

std::uint64_t power_of_ten(int n) {
  std::uint64_t power = 1;
  while (n-- > 0)
    power *= 10;
  return power;
}

std::string scaled_text(const Decimal& d) {
  return std::to_string(d.mantissa) + "e" + std::to_string(d.exponent - d.count + 1);
}

template <class T>
bool reads_back(const Decimal& d, T value) {
  return Binary<T>::parse(scaled_text(d).c_str()) == value;
}

long double distance(const Decimal& d, long double value) {
  return std::fabs(std::strtold(scaled_text(d).c_str(), nullptr) - value);
}

// The decimal of `count` digits nearest to `value` (finite, positive).
Decimal nearest(double value, int count) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", count - 1, value);
  Decimal d;
  d.count = count;
  const char* c = text;
  for (; *c != 'e'; ++c) {
    if (*c != '.') d.mantissa = d.mantissa * 10 + static_cast<std::uint64_t>(*c - '0');
  }
  d.exponent = std::atoi(c + 1);
  return d;
}

Decimal step_up(Decimal d) {
  if (++d.mantissa == power_of_ten(d.count)) {
    d.mantissa = power_of_ten(d.count - 1);
    ++d.exponent;
  }
  return d;
}

Decimal step_down(Decimal d) {
  if (d.mantissa == power_of_ten(d.count - 1)) {
    d.mantissa = power_of_ten(d.count) - 1;
    --d.exponent;
  } else {
    --d.mantissa;
  }
  return d;
}

// The fewest digits that read back as `value` (finite, positive) and, among
// those, the decimal nearest to it (ties to an even last digit).
template <class T>
Decimal shortest(T value) {
  for (int count = 1;; ++count) {
    const Decimal d = nearest(static_cast<double>(value), count);
    if (count == Binary<T>::kMostDigits || reads_back(d, value)) return d;
    // Just above a power of two the values below lie twice as close together as
    // those above: a decimal on the far side may read back when the nearest does not.
    bool found = false;
    Decimal best;
    long double best_distance = 0;
    for (const Decimal& other : {step_up(d), step_down(d)}) {
      if (!reads_back(other, value)) continue;
      const long double away = distance(other, value);
      if (!found || away < best_distance || (away == best_distance && other.mantissa % 2 == 0)) {
        best = other;
        best_distance = away;
        found = true;
      }
    }
    if (found) return best;
  }
}

std::string scientific_text(const Decimal& d) {
  const std::string digits = std::to_string(d.mantissa);
  std::string text(1, digits[0]);
  if (d.count > 1) text += "." + digits.substr(1);
  const int magnitude = std::abs(d.exponent);
  text += d.exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) text += '0';
  return text + std::to_string(magnitude);
}

// A whole number is written out exactly, as printf's %.0f does, which has as
// many digits as the shortest decimal padded with zeros.
template <class T>
std::string fixed_text(const Decimal& d, T value) {
  const std::string digits = std::to_string(d.mantissa);
  if (d.exponent >= d.count - 1) {
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
  }
  if (d.exponent >= 0) {
    return digits.substr(0, static_cast<std::size_t>(d.exponent) + 1) + "." +
           digits.substr(static_cast<std::size_t>(d.exponent) + 1);
  }
  return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + digits;
}

template <class T>
std::to_chars_result shortest_chars(char* first, char* last, T value) {
  if (const char* special = special_text(value)) return put(first, last, special);
  const std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) return put(first, last, sign + "0");
  const T magnitude = std::fabs(value);
  const Decimal d = shortest(magnitude);
  const int fixed_length = d.exponent >= d.count - 1 ? d.exponent + 1
                           : d.exponent >= 0         ? d.count + 1
                                                     : d.count + 1 - d.exponent;
  const int scientific_length =
      d.count + (d.count > 1 ? 1 : 0) + 2 + (std::abs(d.exponent) >= 100 ? 3 : 2);
  // The shorter of the two; fixed when they are as long.
  return put(
      first, last,
      sign + (fixed_length <= scientific_length ? fixed_text(d, magnitude) : scientific_text(d)));
}

template <class T>
std::to_chars_result precision_chars(char* first, char* last, T value, std::chars_format format,
                                     int precision) {
  if (const char* special = special_text(value)) return put(first, last, special);
  if (precision < 0) precision = 6;
  const char* pattern = format == std::chars_format::fixed        ? "%.*f"
                        : format == std::chars_format::scientific ? "%.*e"
                        : format == std::chars_format::general    ? "%.*g"
                                                                  : nullptr;
  if (pattern == nullptr) return {first, std::errc::invalid_argument};
  const int length = std::snprintf(nullptr, 0, pattern, precision, static_cast<double>(value));
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), pattern, precision, static_cast<double>(value));
  text.pop_back();
  return put(first, last, text);
}

bool is_digit(const char* c, const char* last) {
  return c != last && *c >= '0' && *c <= '9';
}

// Whether [c, last) begins with `word`, in any case.
bool begins_with(const char* c, const char* last, std::string_view word) {
  if (static_cast<std::size_t>(last - c) < word.size()) return false;
  for (const char letter : word) {
    if ((*c++ | 0x20) != letter) return false;
  }
  return true;
}

// The end of an infinity or NaN that begins at `c`, or nullptr.
const char* special_end(const char* c, const char* last) {
  if (begins_with(c, last, "inf")) {
    c += 3;
    return begins_with(c, last, "inity") ? c + 5 : c;
  }
  if (!begins_with(c, last, "nan")) return nullptr;
  c += 3;
  if (c == last || *c != '(') return c;
  const char* p = c + 1;
  while (p != last && (std::isalnum(static_cast<unsigned char>(*p)) || *p == '_'))
    ++p;
  return p != last && *p == ')' ? p + 1 : c;
}

// The end of a decimal number that begins at `c`, or nullptr.
const char* decimal_end(const char* c, const char* last, std::chars_format format) {
  int digits = 0;
  for (; is_digit(c, last); ++c)
    ++digits;
  if (c != last && *c == '.') {
    for (++c; is_digit(c, last); ++c)
      ++digits;
  }
  if (digits == 0) return nullptr;
  const bool exponent_allowed = (format & std::chars_format::scientific) != std::chars_format{};
  const bool exponent_needed = format == std::chars_format::scientific;
  if (exponent_allowed && c != last && (*c == 'e' || *c == 'E')) {
    const char* e = c + 1;
    if (e != last && (*e == '+' || *e == '-')) ++e;
    if (is_digit(e, last)) {
      while (is_digit(e, last))
        ++e;
      return e;
    }
  }
  return exponent_needed ? nullptr : c;
}

template <class T>
std::from_chars_result read_chars(const char* first, const char* last, T& value,
                                  std::chars_format format) {
  if (format == std::chars_format::hex) return {first, std::errc::invalid_argument};
  const char* body = first != last && *first == '-' ? first + 1 : first;
  const char* end = special_end(body, last);
  if (end == nullptr) end = decimal_end(body, last, format);
  if (end == nullptr) return {first, std::errc::invalid_argument};
  const std::string text(first, end);
  errno = 0;
  T result = Binary<T>::parse(text.c_str());
  // The C library reads "-nan" as a NaN without its sign.
  if (std::isnan(result)) result = std::copysign(result, first != body ? T(-1) : T(1));
  if (errno == ERANGE && (result == 0 || std::isinf(result))) {
    return {end, std::errc::result_out_of_range};
  }
  value = result;
  return {end, std::errc()};
}

}  // namespace

namespace std {

to_chars_result to_chars(char* first, char* last, float value) {
  return shortest_chars(first, last, value);
}

to_chars_result to_chars(char* first, char* last, double value) {
  return shortest_chars(first, last, value);
}

to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
  return precision_chars(first, last, value, format, precision);
}

to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                         int precision) {
  return precision_chars(first, last, value, format, precision);
}

from_chars_result from_chars(const char* first, const char* last, float& value,
                             chars_format format) {
  return read_chars(first, last, value, format);
}

from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format format) {
  return read_chars(first, last, value, format);
}

}  // namespace std
