// The text of a real number with a count of decimals fixed at compile time,
// defined here so that the loops writing many numbers take it inline.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "textio/field_format.h"

namespace floodfreq {
namespace real_text {

/// 10^0 to 10^11.
inline constexpr std::uint64_t kPowersOfTen[] = {1,         10,         100,         1000,
                                                 10000,     100000,     1000000,     10000000,
                                                 100000000, 1000000000, 10000000000, 100000000000};

/// The two digits of each number from 0 to 99, in turn.
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

/// Writes the last two digits of `value` ending just before `end`; returns the
/// first of them.
template <typename Unsigned>
char* write_pair(char* end, Unsigned value) {
  end -= 2;
  std::memcpy(end, kDigitPairs.data() + 2 * static_cast<std::size_t>(value % 100), 2);
  return end;
}

/// Count of decimal digits of `value` (1 for 0): from its bits, log10(2) being
/// close to 1233 / 4096, then one comparison.
inline int digit_count(std::uint64_t value) {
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

/// Writes the digits of `whole` (a "0" for 0) ending just before `end`, two at
/// a time; returns the first.
template <typename Unsigned>
char* write_whole(char* end, Unsigned whole) {
  char* const last = end;
  for (; whole >= 10; whole /= 100)
    end = write_pair(end, whole);
  if (whole != 0 || end == last) *--end = static_cast<char>('0' + static_cast<int>(whole));
  return end;
}

/// A finite single-precision value taken apart: |value| = mantissa * 2^exponent.
/// (The bits of a NaN or an infinity give an exponent of 105.)
struct Parts {
  bool negative;
  std::uint64_t mantissa;
  int exponent;
};

inline Parts parts_of(std::uint32_t bits) {
  const int biased = static_cast<int>((bits >> 23) & 0xff);
  const std::uint32_t fraction = bits & 0x7fffff;
  return {(bits >> 31) != 0, biased == 0 ? fraction : (fraction | 0x800000u),
          biased == 0 ? -149 : biased - 150};
}

/// Below this binary exponent |value| * 10^decimals fits in 64 bits: a 24-bit
/// mantissa shifted by at most 10, times at most 10^9, stays below 2^64.
inline constexpr int kBeyond64Bits = 11;

/// |value| * 10^decimals rounded to an integer, exact ties away from zero, for
/// an exponent below kBeyond64Bits.
inline std::uint64_t scaled_units_64(const Parts& parts, int decimals) {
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

/// The text of a value of `units` units of 10^-Decimals (Decimals fixed, so
/// that the divisions are by constants), with a minus sign when `sign`, at
/// `out`; returns its length.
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

}  // namespace real_text

/// format_real_text(out, value, Decimals) for 0 to 4 decimals, returning the
/// end of the text: the values of the sizes that records hold are written
/// here, inline, and the rest (NaN, infinities, 2^34 and beyond) by
/// format_real_text.
template <int Decimals>
char* write_real_text(char* out, float value) {
  static_assert(Decimals >= 0 && Decimals <= 4);
  const real_text::Parts parts = real_text::parts_of(std::bit_cast<std::uint32_t>(value));
  if (parts.exponent >= real_text::kBeyond64Bits) {
    return out + format_real_text(out, value, Decimals);
  }
  // |value| * 10^Decimals rounded half away from zero, in double precision,
  // where it is exact: a 24-bit mantissa times at most 10^4 (14 bits) has at
  // most 38 significant bits and stays below 2^48, so the product is exact,
  // and so is the sum with one half unless the product is below 2^-16, when
  // the sum truncates to 0 all the same. Truncating the sum is then rounding
  // the product half up, which for |value| is scaled_units_64's rounding.
  const double magnitude = static_cast<double>(value < 0.0f ? -value : value);
  const double scaled = magnitude * static_cast<double>(real_text::kPowersOfTen[Decimals]);
  const auto units = static_cast<std::uint64_t>(scaled + 0.5);
  return out + real_text::put_units<Decimals>(out, units, parts.negative && units != 0);
}

}  // namespace floodfreq
