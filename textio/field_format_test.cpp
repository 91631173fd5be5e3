// Unit tests of the real fields.
#include "textio/field_format.h"
#include "textio/real_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace floodfreq {
namespace {

// Checks the real and integer formatters against tables of worked cases and against reference
// texts for values drawn from fixed seeds. The string wrappers prefill their buffers with '?', so
// a character the formatter leaves unwritten fails the comparison. field_from_expansion rebuilds a
// field from printf's decimal digits and serves as the reference for format_real_field. The
// RealText tests then lean on that result: widest_field_or_expansion takes its expected text from
// format_real_field where 24 columns are enough, and from std::to_chars beyond that.
std::string real_field(float value, int width, int decimals) {
  std::string out(static_cast<std::size_t>(width), '?');
  format_real_field(out.data(), value, width, decimals);
  return out;
}

std::string integer_field(std::int32_t value, int width) {
  std::string out(static_cast<std::size_t>(width), '?');
  format_integer_field(out.data(), value, width);
  return out;
}

// The expected text includes the padding, so it has exactly `width` characters.
struct RealCase {
  float value;
  int width;
  int decimals;
  const char* expected;
};

// Only sums of powers of two can be exact ties. 0.0078125 is 2^-7, so at 6 decimals it lies
// exactly halfway and goes up to 0.007813, while 0.015 has no exact float and the stored value
// decides.
TEST(RealField, RoundsTheExactValueWithTiesAwayFromZero) {
  const RealCase cases[] = {
      {0.125f, 5, 2, " 0.13"},   // exact tie: printf's half-even would give 0.12
      {0.625f, 6, 2, "  0.63"},  // exact tie
      {-0.125f, 6, 2, " -0.13"},
      {2.5f, 4, 0, "  3."},  // exact tie at 0 decimals
      {-2.5f, 4, 0, " -3."},
      {0.015f, 6, 2, "  0.01"},  // the float lies below 0.015
      {1.005f, 6, 2, "  1.00"},  // the float lies below 1.005
      {0.0078125f, 8, 6, "0.007813"},
      {1.25f, 6, 2, "  1.25"},
      {0.489f, 7, 2, "   0.49"},
      {0.585f, 7, 2, "   0.58"},  // the float lies just below 0.585
      {0.0033848f, 10, 7, " 0.0033848"},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(real_field(c.value, c.width, c.decimals), c.expected) << c.value;
  }
}

// Whether a value fits is judged after rounding: 9.9951 at 2 decimals carries into 10.00, which
// fills width 5 and turns width 4 into asterisks. 999999.5 is an exact tie that gains a seventh
// digit, and with its point it fills all 8 columns.
TEST(RealField, CarriesIntoNewDigits) {
  const RealCase cases[] = {
      {9.9951f, 5, 2, "10.00"}, {99.5f, 4, 0, "100."},         {0.999f, 4, 2, "1.00"},
      {9.9951f, 4, 2, "****"},  {999999.5f, 8, 0, "1000000."}, {0.96f, 3, 1, "1.0"},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(real_field(c.value, c.width, c.decimals), c.expected) << c.value;
  }
}

// The zero before the point gives way first when columns run short. -0.5 at 2 decimals takes 5
// columns as "-0.50" and 4 as "-.50"; with 3 the sign no longer fits, so the field is asterisks.
// With no decimals and one column, 0.4 leaves only the point.
TEST(RealField, LeadingZeroSignAndDecimalPoint) {
  const RealCase cases[] = {
      {12300.0f, 12, 0, "      12300."},
      {0.4f, 12, 0, "          0."},
      {0.5f, 6, 2, "  0.50"},
      {0.5f, 3, 2, ".50"},
      {0.5f, 4, 2, "0.50"},
      {-0.5f, 5, 2, "-0.50"},
      {-0.5f, 4, 2, "-.50"},
      {-0.5f, 3, 2, "***"},
      {0.004f, 7, 2, "   0.00"},
      {523.456f, 12, 0, "        523."},
      {0.4f, 1, 0, "."},
      {0.6f, 2, 0, "1."},
      {45.3f, 12, 1, "        45.3"},
      {0.1873f, 12, 4, "      0.1873"},
      {-12.5f, 10, 2, "    -12.50"},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(real_field(c.value, c.width, c.decimals), c.expected) << c.value;
  }
}

// The sign depends on the rounded digits, not on the sign bit alone: -0.004 ends as 0.00 and loses
// its sign, while -0.0078125 ends as 0.01 and keeps it.
TEST(RealField, NegativeValuesThatRoundToZeroShowNoSign) {
  EXPECT_EQ(real_field(-0.004f, 7, 2), "   0.00");
  EXPECT_EQ(real_field(-0.0f, 7, 2), "   0.00");
  EXPECT_EQ(real_field(-0.4f, 4, 0), "  0.");
  EXPECT_EQ(real_field(-0.0078125f, 7, 2), "  -0.01");
}

// The decimal point counts towards the width even at 0 decimals, so 1234567 needs 8 columns. The
// pairs sit on either side of the limit: 9999999.00 fills 10 columns exactly, and 1.0e7 at 2
// decimals would need 11.
TEST(RealField, ValuesThatDoNotFit) {
  const RealCase cases[] = {
      {1234567.0f, 6, 0, "******"},      {10000.0f, 7, 2, "*******"},
      {9999.99f, 7, 2, "9999.99"},       {1.0e7f, 10, 2, "**********"},
      {9999999.0f, 10, 2, "9999999.00"}, {1.0e10f, 12, 0, "10000000000."},
      {1.0e12f, 12, 0, "************"},  {FLT_MAX, 12, 0, "************"},
      {-FLT_MAX, 8, 0, "********"},      {1.0e7f, 8, 0, "********"},
      {9999999.0f, 8, 0, "9999999."},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(real_field(c.value, c.width, c.decimals), c.expected) << c.value;
  }
}

// At 9 decimals the last place is 1e-9, so the tie lies at 5e-10. The float nearest to 5e-10 falls
// below it and gives zeros, while 6e-10 rounds up to one unit.
TEST(RealField, TinyValuesAndSubnormals) {
  EXPECT_EQ(real_field(std::numeric_limits<float>::denorm_min(), 7, 2), "   0.00");
  EXPECT_EQ(real_field(FLT_MIN, 12, 9), " 0.000000000");
  EXPECT_EQ(real_field(5.0e-10f, 12, 9), " 0.000000000");  // the float lies below the tie
  EXPECT_EQ(real_field(6.0e-10f, 12, 9), " 0.000000001");
}

// The width picks the form: "-Infinity" needs 9 columns, so at width 8 the short "-Inf" appears,
// and at width 3 not even that fits. A NaN shows no sign, even when negated.
TEST(RealField, NotANumberAndInfinity) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(real_field(nan, 12, 0), "         NaN");
  EXPECT_EQ(real_field(-nan, 6, 2), "   NaN");
  EXPECT_EQ(real_field(nan, 2, 0), "**");
  EXPECT_EQ(real_field(inf, 12, 4), "    Infinity");
  EXPECT_EQ(real_field(inf, 7, 2), "    Inf");
  EXPECT_EQ(real_field(-inf, 12, 1), "   -Infinity");
  EXPECT_EQ(real_field(-inf, 8, 0), "    -Inf");
  EXPECT_EQ(real_field(-inf, 3, 0), "***");
}

// The field as the exact decimal expansion of the value gives it: digits
// rounded half away from zero, a zero before the point where a column is free,
// right-justified, or asterisks.
std::string field_from_expansion(float value, int width, int decimals) {
  // The longest float has 39 integer digits; with the point and 160 decimals that makes 200
  // characters, well within the buffer.
  char expansion[400];
  // The smallest exponent the random test draws puts the lowest mantissa bit at 2^-90, which ends
  // after 90 decimals. 160 decimals therefore hold the whole value, and printf has nothing left to
  // round by its own tie rule.
  std::snprintf(expansion, sizeof expansion, "%.160f", std::fabs(static_cast<double>(value)));
  std::string digits(expansion);
  const std::size_t point = digits.find('.');
  // The texts are built by appending: g++ 12 at -O3 warns (-Wrestrict) on the
  // inlined copies of operator+ and of inserts at the front.
  std::string kept(digits, 0, point);
  // The digits are kept without the point, so a carry can run from the decimals straight into the
  // integer part.
  kept.append(digits, point + 1, static_cast<std::size_t>(decimals));
  // Because the expansion is exact and unsigned, the first dropped digit alone decides half away
  // from zero: 0.125 at 2 decimals keeps "012", sees '5' and becomes "013".
  if (digits[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
    std::size_t i = kept.size();
    // Trailing nines turn to zeros until a digit can take the carry. For 9.9951 at 2 decimals
    // "999" becomes "000", no digit is left, and the 1 put in front gives "1000", read as 10.00.
    while (i > 0 && kept[i - 1] == '9')
      kept[--i] = '0';
    if (i == 0) {
      kept = std::string(1, '1').append(kept);
    } else {
      ++kept[i - 1];
    }
  }
  // The split counts back from the end because a carry may have lengthened the integer part.
  std::string integer = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
  // For an integer part of zeros the search gives npos, which std::min turns into the full length,
  // so the part becomes empty. The leading-zero choice below depends on that.
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  const std::string fraction = kept.substr(kept.size() - static_cast<std::size_t>(decimals));
  const bool rounds_to_zero = kept.find_first_not_of('0') == std::string::npos;
  const bool sign = std::signbit(value) && !rounds_to_zero;
  const std::size_t unpadded = (sign ? 1 : 0) + integer.size() + 1 + fraction.size();
  // The zero needs a column of its own: -0.5 at 2 decimals has 4 characters without it, so it
  // appears from width 5 on.
  const bool leading_zero = integer.empty() && static_cast<int>(unpadded) < width;
  const std::size_t size = unpadded + (leading_zero ? 1 : 0);
  if (static_cast<int>(size) > width) return std::string(static_cast<std::size_t>(width), '*');
  std::string field(static_cast<std::size_t>(width) - size, ' ');
  if (sign) field += '-';
  if (leading_zero) field += '0';
  field.append(integer).append(1, '.').append(fraction);
  return field;
}

TEST(RealField, AgreesWithTheExactDecimalExpansion) {
  // Values of every magnitude a field can show, with random widths and
  // decimals, drawn from a fixed sequence.
  std::uint64_t state = 0x243F6A8885A308D3ull;
  // A linear congruential generator modulo 2^64. Its low bits repeat with short periods, so only
  // the top 31 bits are handed out.
  const auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return state >> 33;
  };
  for (int n = 0; n < 200000; ++n) {
    // Biased exponents run from 60 to 199, which leaves out zeros, subnormals, infinities and
    // NaNs. The reference has no words for the last two, and its 160 decimals rely on the lower
    // limit.
    const std::uint32_t biased = 60 + static_cast<std::uint32_t>(next() % 140);
    const std::uint32_t bits = (static_cast<std::uint32_t>(next()) & 0x807fffffu) | (biased << 23);
    float value;
    // Copying the bytes reinterprets the bits as a float without breaking the aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    // Widths 1 to 24 and decimals 0 to 9 are exactly the ranges format_real_field accepts.
    const int width = 1 + static_cast<int>(next() % kWidestRealField);
    const int decimals = static_cast<int>(next() % (kMostDecimals + 1));
    ASSERT_EQ(real_field(value, width, decimals), field_from_expansion(value, width, decimals))
        << value << " width " << width << " decimals " << decimals;
  }
}

// The returned length cuts the buffer, so a wrong length fails the comparison as surely as a wrong
// digit. The longest text is a sign, 39 digits, a point and 9 decimals: 50 characters.
std::string real_text(float value, int decimals) {
  std::string out(kLongestRealText, '?');
  out.resize(format_real_text(out.data(), value, decimals));
  return out;
}

// Large values show the digits of the float actually stored, not of the literal: 4294967295 needs
// 32 significant bits, so it is stored as 2^32 and shows as 4294967296.
TEST(RealText, TheFieldsTextWithoutItsBlanks) {
  const struct {
    float value;
    int decimals;
    const char* expected;
  } cases[] = {
      {0.125f, 2, "0.13"},
      {-0.125f, 2, "-0.13"},
      {2.5f, 0, "3."},
      {12300.0f, 0, "12300."},
      {0.4f, 0, "0."},
      {-0.004f, 2, "0.00"},  // rounds to zero: no sign
      {-0.0f, 1, "0.0"},
      {0.0385f, 4, "0.0385"},
      {9.9951f, 2, "10.00"},
      {999999.5f, 0, "1000000."},
      {9.5f, 0, "10."},
      {99.96f, 1, "100.0"},
      {1e9f, 0, "1000000000."},
      {9999999.0f, 4, "9999999.0000"},
      {0.00006f, 4, "0.0001"},
      {-0.00004f, 4, "0.0000"},
      {99999.99f, 2, "99999.99"},
      {4294967295.0f, 0, "4294967296."},
      {0.0f, 0, "0."},
      {1e-30f, 9, "0.000000000"},
      {16777216.0f, 2, "16777216.00"},
      {1e20f, 0, "100000002004087734272."},
      {1e30f, 0, "1000000015047466219876688855040."},
      {-1e30f, 2, "-1000000015047466219876688855040.00"},
      {std::numeric_limits<float>::max(), 9, "340282346638528859811704183484516925440.000000000"},
      {-std::numeric_limits<float>::max(), 9, "-340282346638528859811704183484516925440.000000000"},
      {std::numeric_limits<float>::quiet_NaN(), 2, "NaN"},
      {std::numeric_limits<float>::infinity(), 2, "Infinity"},
      {-std::numeric_limits<float>::infinity(), 0, "-Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(real_text(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
  }
}

// Where the widest field fits, its text without the blanks; beyond it (whole
// numbers only, past 2^24), the exact decimal expansion.
std::string widest_field_or_expansion(float value, int decimals) {
  std::string field = real_field(value, kWidestRealField, decimals);
  // At 9 decimals a positive number has 24 - 1 - 9 = 14 columns for its integer digits, so the
  // values that overflow are far past the last float with a fraction. to_chars then has nothing to
  // round, and its tie rule cannot matter.
  if (field.front() == '*') {
    char expansion[kLongestRealText];
    const auto result = std::to_chars(expansion, expansion + sizeof expansion, value,
                                      std::chars_format::fixed, decimals);
    // to_chars writes no terminating null, so its end pointer marks the length. This also lets the
    // longest text fill the 50 characters completely.
    field.assign(expansion, result.ptr);
    // With a precision of 0 to_chars leaves out the decimal point, which the formatter always
    // shows.
    if (decimals == 0) field += '.';
  }
  field.erase(0, field.find_first_not_of(' '));
  return field;
}

// Random bit patterns: every sign, exponent (subnormals, NaNs and infinities
// among them) and mantissa, drawn from a fixed sequence.
class RandomFloats {
 public:
  explicit RandomFloats(std::uint64_t seed) : state_(seed) {}
  std::uint32_t next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::uint32_t>(state_ >> 33);
  }
  float next_float() {
    // One draw has only 31 bits, so the float's sign bit comes from the shifted draw.
    const std::uint32_t bits = next() ^ (next() << 16);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

 private:
  std::uint64_t state_;
};

TEST(RealText, AgreesWithTheWidestFieldOrTheExpansion) {
  RandomFloats random(0x13198A2E03707344ull);
  for (int n = 0; n < 200000; ++n) {
    const float value = random.next_float();
    const int decimals = static_cast<int>(random.next() % (kMostDecimals + 1));
    // Texts are compared rather than values, so a NaN, which is unequal to itself, can still match
    // its expected text.
    ASSERT_EQ(real_text(value, decimals), widest_field_or_expansion(value, decimals))
        << value << " decimals " << decimals;
  }
}

// The text that write_real_text<Decimals> writes for `value`.
template <int Decimals>
std::string fixed_real_text(float value) {
  std::string out(kLongestRealText, '?');
  // write_real_text returns the end of what it wrote, not a length.
  out.resize(static_cast<std::size_t>(write_real_text<Decimals>(out.data(), value) - out.data()));
  return out;
}

// With the decimals fixed at compile time, the same text: random values, the
// values around each power of two a record's numbers may take (where the
// inline path ends, 2^34, among them), halves that round away from zero, and
// the special values.
TEST(RealText, FixedDecimalsGiveTheSameText) {
  // Some entries sit at the edges of float precision: 8388607.5 is the largest float with a
  // fraction, 0.49999997 and 0.50000006 are the neighbours of one half, and 17179867136 lies 2048
  // below 2^34.
  std::vector<float> values = {0.375f,
                               1.0625f,
                               0.03125f,
                               2.0000305f,
                               -0.375f,
                               0.0625f,
                               0.49999997f,
                               0.50000006f,
                               1023.5f,
                               8388607.5f,
                               16777215.0f,
                               0.0f,
                               -0.0f,
                               0.5f,
                               -0.5f,
                               1.5f,
                               2.5f,
                               0.125f,
                               0.0385f,
                               9.9951f,
                               99.96f,
                               1e-45f,
                               -1e-45f,
                               1e9f,
                               1e10f,
                               17179869184.0f,
                               17179867136.0f,
                               std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::max()};
  for (int exponent = -20; exponent <= 40; ++exponent) {
    const float power = std::ldexp(1.0f, exponent);
    // The float spacing changes at a power of two, so the neighbours on both sides are taken along
    // with the power itself.
    for (const float v : {power, std::nextafter(power, 0.0f), std::nextafter(power, 1e38f)}) {
      values.push_back(v);
      values.push_back(-v);
    }
  }
  RandomFloats random(0xA4093822299F31D0ull);
  for (int n = 0; n < 100000; ++n)
    values.push_back(random.next_float());
  for (const float value : values) {
    // The decimals are a template argument and must be constants, so the five variants are written
    // out instead of looped over.
    const std::string expected[] = {
        widest_field_or_expansion(value, 0), widest_field_or_expansion(value, 1),
        widest_field_or_expansion(value, 2), widest_field_or_expansion(value, 3),
        widest_field_or_expansion(value, 4)};
    ASSERT_EQ(fixed_real_text<0>(value), expected[0]) << value;
    ASSERT_EQ(fixed_real_text<1>(value), expected[1]) << value;
    ASSERT_EQ(fixed_real_text<2>(value), expected[2]) << value;
    ASSERT_EQ(fixed_real_text<3>(value), expected[3]) << value;
    ASSERT_EQ(fixed_real_text<4>(value), expected[4]) << value;
  }
}

// The minus sign takes a column, so eight digits fit width 8 only when positive. INT32_MIN has a
// magnitude that int32_t cannot hold, so it would expose a formatter that negates in 32 bits.
TEST(IntegerField, RightJustifiedOrAsterisks) {
  EXPECT_EQ(integer_field(1234567, 8), " 1234567");
  EXPECT_EQ(integer_field(12345678, 8), "12345678");
  EXPECT_EQ(integer_field(123456789, 8), "********");
  EXPECT_EQ(integer_field(-1234567, 8), "-1234567");
  EXPECT_EQ(integer_field(-12345678, 8), "********");
  EXPECT_EQ(integer_field(0, 8), "       0");
  EXPECT_EQ(integer_field(INT32_MIN, 12), " -2147483648");
}

}  // namespace
}  // namespace floodfreq
