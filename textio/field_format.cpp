// Formatting real fields.
#include "textio/field_format.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace floodfreq {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kPowersOfTen[] = {1,         10,         100,         1000,
                                          10000,     100000,     1000000,     10000000,
                                          100000000, 1000000000, 10000000000, 100000000000};

// The two digits of each number from 0 to 99, in turn.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes the last two digits of `value` ending just before `end`; returns the
// first of them.
template <typename Unsigned>
char* write_pair(char* end, Unsigned value) {
  end -= 2;
  std::memcpy(end, kDigitPairs.data() + 2 * static_cast<std::size_t>(value % 100), 2);
  return end;
}

// Writes `scaled`, a count of units of 10^-decimals, ending just before
// `end`: its last `decimals` digits, a decimal point, and the digits before
// them unless there are none; returns the first character written. Taking
// the digits from the right, two at a time, needs no division by the scale,
// and a count within 64 bits takes only 64-bit divisions, which are far
// cheaper than 128-bit ones.
template <typename Unsigned>
char* write_scaled(char* end, Unsigned scaled, int decimals) {
  int written = 0;
  for (; written + 2 <= decimals; written += 2) {
    end = write_pair(end, scaled);
    scaled /= 100;
  }
  if (written < decimals) {
    *--end = static_cast<char>('0' + static_cast<int>(scaled % 10));
    scaled /= 10;
  }
  *--end = '.';
  for (; scaled >= 10; scaled /= 100)
    end = write_pair(end, scaled);
  if (scaled != 0) *--end = static_cast<char>('0' + static_cast<int>(scaled));
  return end;
}

void fill(char* out, char c, int count) {
  std::memset(out, c, static_cast<std::size_t>(count));
}

// Right-justifies `text` in the field, or fills it with asterisks when it does
// not fit.
void place(char* out, int width, std::string_view text) {
  const int length = static_cast<int>(text.size());
  if (length > width) {
    fill(out, '*', width);
    return;
  }
  fill(out, ' ', width - length);
  std::memcpy(out + (width - length), text.data(), text.size());
}

void place_special(char* out, float value, int width) {
  if (value != value) {
    place(out, width, "NaN");
    return;
  }
  const bool negative = std::signbit(value);
  const std::string_view full = negative ? "-Infinity" : "Infinity";
  const std::string_view short_form = negative ? "-Inf" : "Inf";
  place(out, width, static_cast<int>(full.size()) <= width ? full : short_form);
}

// The text of a NaN or an infinity at its longest.
std::string_view special_text(float value) {
  if (value != value) return "NaN";
  return std::signbit(value) ? "-Infinity" : "Infinity";
}

// A finite single-precision value taken apart: |value| = mantissa * 2^exponent.
struct Parts {
  bool negative;
  std::uint64_t mantissa;
  int exponent;
};

Parts parts_of(std::uint32_t bits) {
  const int biased = static_cast<int>((bits >> 23) & 0xff);
  const std::uint32_t fraction = bits & 0x7fffff;
  return {(bits >> 31) != 0, biased == 0 ? fraction : (fraction | 0x800000u),
          biased == 0 ? -149 : biased - 150};
}

// From this binary exponent on, a value (at least 2^84) is wider than any field.
constexpr int kBeyondFields = 61;

// Below this binary exponent |value| * 10^decimals fits in 64 bits: a 24-bit
// mantissa shifted by at most 10, times at most 10^9, stays below 2^64.
constexpr int kBeyond64Bits = 11;

// |value| * 10^decimals rounded to an integer, exact ties away from zero, for
// an exponent below kBeyond64Bits.
std::uint64_t scaled_units_64(const Parts& parts, int decimals) {
  const std::uint64_t scale = kPowersOfTen[decimals];
  if (parts.exponent >= 0) return (parts.mantissa << parts.exponent) * scale;
  // A 24-bit mantissa times at most 10^9 is below 2^54, so 64 bits hold the
  // product, and from a shift of 64 on it is far below half a unit.
  const int shift = -parts.exponent;
  if (shift >= 64) return 0;
  const std::uint64_t product = parts.mantissa * scale;
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  std::uint64_t units = product >> shift;
  if ((product & ((half << 1) - 1)) >= half) ++units;
  return units;
}

// scaled_units_64 for any exponent below kBeyondFields.
Wide scaled_units(const Parts& parts, int decimals) {
  if (parts.exponent < kBeyond64Bits) return scaled_units_64(parts, decimals);
  return (static_cast<Wide>(parts.mantissa) << parts.exponent) * kPowersOfTen[decimals];
}

// Writes `scaled` units of 10^-decimals ending just before `end`, as
// write_scaled does, in 64-bit steps when it fits in 64 bits.
char* write_units(char* end, Wide scaled, int decimals) {
  return (scaled >> 64) == 0 ? write_scaled(end, static_cast<std::uint64_t>(scaled), decimals)
                             : write_scaled(end, scaled, decimals);
}

// Count of decimal digits of `value` (1 for 0): from its bits, log10(2) being
// close to 1233 / 4096, then one comparison.
int digit_count(std::uint64_t value) {
  static constexpr auto kPowers = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
      p = power;
      power *= 10;
    }
    return powers;
  }();
  const std::uint64_t odd = value | 1;  // the same count, and 1 for 0
  const int guess = (std::bit_width(odd) * 1233) >> 12;
  return guess + (odd >= kPowers[static_cast<std::size_t>(guess)] ? 1 : 0);
}

// Writes the digits of `whole` (a "0" for 0) ending just before `end`, two at
// a time; returns the first.
template <typename Unsigned>
char* write_whole(char* end, Unsigned whole) {
  char* const last = end;
  for (; whole >= 10; whole /= 100)
    end = write_pair(end, whole);
  if (whole != 0 || end == last) *--end = static_cast<char>('0' + static_cast<int>(whole));
  return end;
}

// The text of a value of `units` units of 10^-Decimals (Decimals fixed, so
// that the divisions are by constants), with a minus sign when `sign`, at
// `out`; returns its length.
template <int Decimals>
std::size_t put_units(char* out, std::uint64_t units, bool sign) {
  constexpr std::uint64_t kScale = kPowersOfTen[Decimals];
  const std::uint64_t whole = units / kScale;
  std::uint32_t fraction = static_cast<std::uint32_t>(units - whole * kScale);
  const std::size_t length =
      static_cast<std::size_t>((sign ? 1 : 0) + digit_count(whole) + 1 + Decimals);
  char* end = out + length;
  for (int d = Decimals; d >= 2; d -= 2) {
    end = write_pair(end, fraction);
    fraction /= 100;
  }
  if constexpr (Decimals % 2 == 1) *--end = static_cast<char>('0' + static_cast<int>(fraction));
  *--end = '.';
  if (whole <= UINT32_MAX) {
    write_whole(end, static_cast<std::uint32_t>(whole));
  } else {
    write_whole(end, whole);
  }
  if (sign) *out = '-';
  return length;
}

}  // namespace

std::size_t format_real_text(char* out, float value, int decimals) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  if (((bits >> 23) & 0xff) == 0xff) {
    const std::string_view text = special_text(value);
    std::memcpy(out, text.data(), text.size());
    return text.size();
  }
  const Parts parts = parts_of(bits);
  if (parts.exponent >= kBeyondFields) {
    // A whole number: its exact decimal expansion is also its rounded one.
    auto result =
        std::to_chars(out, out + kLongestRealText, value, std::chars_format::fixed, decimals);
    if (decimals == 0) *result.ptr++ = '.';  // as a field shows it
    return static_cast<std::size_t>(result.ptr - out);
  }
  if (parts.exponent < kBeyond64Bits && decimals <= 4) {
    // The decimals that records show, with divisions by constants.
    const std::uint64_t units = scaled_units_64(parts, decimals);
    const bool shows_sign = parts.negative && units != 0;
    switch (decimals) {
      case 0:
        return put_units<0>(out, units, shows_sign);
      case 1:
        return put_units<1>(out, units, shows_sign);
      case 2:
        return put_units<2>(out, units, shows_sign);
      case 3:
        return put_units<3>(out, units, shows_sign);
      default:
        return put_units<4>(out, units, shows_sign);
    }
  }
  const Wide scaled = scaled_units(parts, decimals);
  const bool shows_sign = parts.negative && scaled != 0;
  if ((scaled >> 64) != 0) {
    char text[kLongestRealText];
    char* const end = text + sizeof text;
    char* first = write_units(end, scaled, decimals);
    if (shows_sign) *--first = '-';
    const auto length = static_cast<std::size_t>(end - first);
    std::memcpy(out, first, length);
    return length;
  }
  // The digits, at least one before the decimal point, written from the right
  // straight into place.
  const auto units = static_cast<std::uint64_t>(scaled);
  const int digits = std::max(digit_count(units), decimals + 1);
  const std::size_t length = static_cast<std::size_t>(digits + 1 + (shows_sign ? 1 : 0));
  char* first = units <= UINT32_MAX
                    ? write_scaled(out + length, static_cast<std::uint32_t>(units), decimals)
                    : write_scaled(out + length, units, decimals);
  if (*first == '.') *--first = '0';
  if (shows_sign) *--first = '-';
  return length;
}

void format_real_field(char* out, float value, int width, int decimals) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  if (((bits >> 23) & 0xff) == 0xff) {
    place_special(out, value, width);
    return;
  }
  const Parts parts = parts_of(bits);
  if (parts.exponent >= kBeyondFields) {
    fill(out, '*', width);
    return;
  }
  const Wide scaled = scaled_units(parts, decimals);
  const bool shows_sign = parts.negative && scaled != 0;

  // The number is written right-justified over blanks as wide as the widest
  // field, so that one copy of `width` characters fills the field.
  char text[64];
  char* const end = text + sizeof text;
  std::memset(end - kWidestRealField, ' ', kWidestRealField);
  char* first = write_units(end, scaled, decimals);
  if (*first == '.' && end - first + (shows_sign ? 1 : 0) < width) {
    *--first = '0';  // a free column holds the zero before the decimal point
  }
  if (shows_sign) *--first = '-';
  if (end - first > width) {
    fill(out, '*', width);
    return;
  }
  std::memcpy(out, end - width, static_cast<std::size_t>(width));
}

void format_integer_field(char* out, std::int32_t value, int width) {
  char text[16];
  const auto result = std::to_chars(text, text + sizeof text, value);
  place(out, width, std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}

}  // namespace floodfreq
