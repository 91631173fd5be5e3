// Formatting real fields.
#include "textio/field_format.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "textio/real_text.h"

namespace floodfreq {
namespace {

using real_text::digit_count;
using real_text::kBeyond64Bits;
using real_text::kPowersOfTen;
using real_text::Parts;
using real_text::parts_of;
using real_text::scaled_units_64;
using real_text::write_pair;

__extension__ typedef unsigned __int128 Wide;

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

// From this binary exponent on, a value (at least 2^84) is wider than any field.
constexpr int kBeyondFields = 61;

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
    switch (decimals) {
      case 0:
        return static_cast<std::size_t>(write_real_text<0>(out, value) - out);
      case 1:
        return static_cast<std::size_t>(write_real_text<1>(out, value) - out);
      case 2:
        return static_cast<std::size_t>(write_real_text<2>(out, value) - out);
      case 3:
        return static_cast<std::size_t>(write_real_text<3>(out, value) - out);
      default:
        return static_cast<std::size_t>(write_real_text<4>(out, value) - out);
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
