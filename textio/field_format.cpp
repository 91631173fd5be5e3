#include "textio/field_format.h"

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

// Writes the decimal digits of `value` ending just before `end`; returns the
// first digit written.
char* write_digits(char* end, Wide value) {
  do {
    *--end = static_cast<char>('0' + static_cast<int>(value % 10));
    value /= 10;
  } while (value != 0);
  return end;
}

void fill(char* out, char c, int count) { std::memset(out, c, static_cast<std::size_t>(count)); }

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

}  // namespace

void format_real_field(char* out, float value, int width, int decimals) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const bool negative = (bits >> 31) != 0;
  const int biased = static_cast<int>((bits >> 23) & 0xff);
  const std::uint32_t fraction = bits & 0x7fffff;
  if (biased == 0xff) {
    place_special(out, value, width);
    return;
  }
  // |value| = mantissa * 2^exponent exactly.
  const std::uint64_t mantissa = biased == 0 ? fraction : (fraction | 0x800000u);
  const int exponent = biased == 0 ? -149 : biased - 150;
  const std::uint64_t scale = kPowersOfTen[decimals];

  // scaled = |value| * 10^decimals, rounded to an integer, exact ties away from zero.
  Wide scaled;
  if (exponent >= 0) {
    if (exponent > 60) {  // at least 2^83: wider than any field
      fill(out, '*', width);
      return;
    }
    scaled = (static_cast<Wide>(mantissa) << exponent) * scale;
  } else {
    const int shift = -exponent;
    const Wide product = static_cast<Wide>(mantissa) * scale;
    if (shift >= 100) {
      scaled = 0;  // product < 2^58, far below half a unit
    } else {
      const Wide half = static_cast<Wide>(1) << (shift - 1);
      scaled = product >> shift;
      if ((product & ((half << 1) - 1)) >= half) ++scaled;
    }
  }

  const Wide integer_part = scaled / scale;
  const std::uint64_t fraction_part = static_cast<std::uint64_t>(scaled % scale);
  const bool shows_sign = negative && scaled != 0;

  char text[64];
  char* const end = text + sizeof text;
  char* first = end - decimals;
  std::uint64_t rest = fraction_part;
  for (char* digit = end; digit != first;) {
    *--digit = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  *--first = '.';
  if (integer_part != 0) {
    first = write_digits(first, integer_part);
  } else if (end - first + (shows_sign ? 1 : 0) < width) {
    *--first = '0';  // a free column holds the zero before the decimal point
  }
  if (shows_sign) *--first = '-';
  place(out, width, std::string_view(first, static_cast<std::size_t>(end - first)));
}

void format_integer_field(char* out, std::int32_t value, int width) {
  char text[16];
  const auto result = std::to_chars(text, text + sizeof text, value);
  place(out, width, std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}

}  // namespace floodfreq
