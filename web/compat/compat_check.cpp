// Writes the floating-point conversions of many values, one a line: built
// natively and for WebAssembly, the two outputs must be the same.
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

// A fixed sequence of pseudo-random bits (xorshift64*).
struct Bits {
  // Must not be zero: shifts and xors of zero give zero, and every number after it would be zero
  // too. As a constant it gives both builds the same values to convert.
  std::uint64_t state = 0x9e3779b97f4a7c15u;
  std::uint64_t next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545f4914f6cdd1du;
  }
};

// to_chars writes no terminating null, so the string is cut at result.ptr. A failed conversion
// gives "?", which keeps its place in the line and shows up when the outputs are compared.
template <class T>
std::string written(T value) {
  char text[512];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return result.ec == std::errc() ? std::string(text, result.ptr) : "?";
}

// The buffer limits what may be asked in fixed notation: a double near 1e308 has over 300 digits
// before the point. write_value asks for fixed text only below 1e12, and a value that did not fit
// would give "?".
template <class T>
std::string written(T value, std::chars_format format, int precision) {
  char text[512];
  const auto result = std::to_chars(text, text + sizeof text, value, format, precision);
  return result.ec == std::errc() ? std::string(text, result.ptr) : "?";
}

// Words and not numbers, because the values behind std::errc are the platform's errno numbers,
// which may differ between a native and a WebAssembly build.
const char* error_name(std::errc error) {
  if (error == std::errc()) return "ok";
  if (error == std::errc::invalid_argument) return "invalid";
  if (error == std::errc::result_out_of_range) return "out_of_range";
  return "other";
}

// Bits tell apart what a printed number may not, such as 0 and -0, or two neighbouring values. The
// 32 bits of a float are widened to 64, so both types print through the same code.
template <class T>
std::uint64_t bits_of(T value) {
  if constexpr (sizeof(T) == 4) {
    return std::bit_cast<std::uint32_t>(value);
  } else {
    return std::bit_cast<std::uint64_t>(value);
  }
}

template <class T>
void write_value(const char* kind, T value) {
  std::string line =
      std::string(kind) + " " + std::to_string(bits_of(value)) + " " + written(value);
  const T magnitude = std::fabs(value);
  // Written as a negation so that a NaN, for which every comparison is false, gets the fixed forms
  // too. Infinities and magnitudes from 1e12 up skip them, so those lines have four fields fewer.
  if (!(magnitude >= T(1e12))) {
    for (const int decimals : {0, 1, 2, 4}) {
      line += " " + written(value, std::chars_format::fixed, decimals);
    }
  }
  line += " " + written(value, std::chars_format::scientific, 3);
  line += " " + written(value, std::chars_format::general, 3);
  line += " " + written(value, std::chars_format::general, 6);
  // What is written reads back as the value.
  const std::string shortest = written(value);
  // Stays 0 if the read fails, so the bits at the end of the line are then 0.
  T back = 0;
  const auto read = std::from_chars(shortest.data(), shortest.data() + shortest.size(), back);
  line += " " + std::to_string(read.ptr - shortest.data()) + " " + error_name(read.ec) + " " +
          std::to_string(bits_of(back));
  std::puts(line.c_str());
}

template <class T>
void write_reading(const char* kind, const std::string& text, std::chars_format format) {
  // None of the texts reads as -7.5. from_chars leaves its target alone when it fails, so the bits
  // of -7.5 in the output mean that nothing was stored, and any others mean that something was.
  T value = T(-7.5);
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value, format);
  // The brackets make an empty text and a leading space visible. The first number after the format
  // is how many characters were consumed: "5." and "1.5.5" differ from a full read only there.
  std::printf("%s [%s] %d %ld %s %llu\n", kind, text.c_str(), static_cast<int>(format),
              static_cast<long>(read.ptr - text.data()), error_name(read.ec),
              static_cast<unsigned long long>(bits_of(value)));
}

template <class T>
void write_values(const char* kind, int random_count, int multiple_count) {
  using limits = std::numeric_limits<T>;
  std::vector<T> values = {T(0),
                           -T(0),
                           limits::infinity(),
                           -limits::infinity(),
                           limits::quiet_NaN(),
                           limits::min(),
                           limits::denorm_min(),
                           limits::max(),
                           limits::lowest(),
                           limits::epsilon(),
                           T(0.1),
                           T(0.3),
                           T(1) / T(3)};
  // Runs from the smallest subnormal to one step past the largest power. For float that is -125 -
  // 24 = -149 up to 128: 2^-149 has 0 as its lower neighbour, and 2^128 is infinity, whose lower
  // neighbour is the largest finite float.
  for (int e = limits::min_exponent - limits::digits; e <= limits::max_exponent; ++e) {
    const T power = std::ldexp(T(1), e);
    values.push_back(power);
    values.push_back(std::nextafter(power, T(0)));
    values.push_back(std::nextafter(power, limits::infinity()));
  }
  // Around a power of ten the number of digits and the decimal exponent change. For float the
  // range goes past both ends of the normal numbers: 1e-40 is subnormal and 1e40 overflows to
  // infinity.
  for (int e = -40; e <= 40; ++e) {
    const T power = std::pow(T(10), T(e));
    values.push_back(power);
    values.push_back(std::nextafter(power, T(0)));
    values.push_back(std::nextafter(power, limits::infinity()));
  }
  // Hundredths, whole numbers, and halves that are ties when written with no decimals. In float
  // the half survives only below 2^23 = 8388608, that is up to n = 841 (8387293.5); beyond that
  // the sum rounds to a whole number.
  for (int n = 0; n < multiple_count; ++n) {
    values.push_back(T(n) / T(100));
    values.push_back(T(n) * T(997));
    values.push_back(T(n) * T(9973) + T(0.5));
  }
  Bits bits;
  // Each round draws twice whether or not the first value is kept, so a dropped NaN does not shift
  // the sequence. The second draw keeps 53 bits, as many as a double holds, and scales them to
  // between 0 and 20000.
  for (int n = 0; n < random_count; ++n) {
    T value;
    if constexpr (sizeof(T) == 4) {
      value = std::bit_cast<float>(static_cast<std::uint32_t>(bits.next() >> 32));
    } else {
      value = std::bit_cast<double>(bits.next());
    }
    // Text does not carry a NaN's payload, so the bits of a random one would not come back. The
    // list above already has one quiet NaN.
    if (!std::isnan(value)) values.push_back(value);
    // Values of the sizes the programs handle, to any digits.
    values.push_back(static_cast<T>(static_cast<double>(bits.next() >> 11) * 0x1p-53 * 20000.0));
  }
  for (const T value : values) {
    write_value(kind, value);
  }

  // Each text is read in all three formats: fixed stops "1E5" at the E, and scientific refuses "1"
  // for want of an exponent. The long ones sit on or just beside a tie: 9007199254740993 is 2^53 +
  // 1, halfway between two doubles, and goes to the even 9007199254740992, while the same number
  // with a distant 1 after the point must go up to 9007199254740994.
  const std::vector<std::string> texts = {
      "",
      "-",
      "+1",
      " 1",
      "1",
      "-1",
      ".5",
      "5.",
      ".",
      "-.",
      "1e",
      "1e+",
      "1e-",
      "1E5",
      "1e+5x",
      "2.5e-3",
      "00012",
      "0x1p3",
      "inf",
      "-INF",
      "Infinity",
      "infinit",
      "infx",
      "nan",
      "-nan",
      "NaN(123)",
      "nan(",
      "nan(1_a)",
      "nan(-)",
      "1e40",
      "-1e40",
      "1e-50",
      "1e-40",
      "3.4028235e38",
      "3.4028236e38",
      "1.7976931348623157e308",
      "1.8e308",
      "4.9e-324",
      "2e-324",
      "1e-400",
      "1.00000005960464477539062500000000001",
      "1.000000059604644775390625",
      "0.000000000000000000000000000000000000000000001401298464324817",
      "123456789012345678901234567890",
      "9007199254740993",
      "9007199254740993.0000000000000000001",
      "2,275913E+00",
      "1.5.5",
      "e5",
      "12345678901234567890123456789012345678901234567890e-30"};
  for (const std::string& text : texts) {
    for (const auto format :
         {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
      write_reading<T>(kind, text, format);
    }
  }
}

}  // namespace

// Returns 0 whatever the conversions give: a wrong one shows only as a difference between the two
// outputs. The order of the calls and their counts are part of the output, so both builds must
// share them.
int main() {
  write_values<float>("f", 20000, 3000);
  write_values<double>("d", 3000, 1000);
  return 0;
}
