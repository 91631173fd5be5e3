// Fuzz target: free-form reads of arbitrary lines into every kind of target
// (reals, integers, text fields of 1, 2, 32 and 60 characters, and mixed lists),
// with read_free and read_free_unless_ended; and the conversion of every value
// found in the input, checked against an independent reading of the number
// forms.
//
// Input: byte 0 picks the target list (bits 0 to 5), turns on stretching (see
// stretched(), bit 6) and picks read_free_unless_ended (bit 7); the rest is the
// channel's contents.
// Reads repeat until the run ends.

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "textio/channel.h"
#include "textio/free_form.h"
#include "textio/test_support.h"

namespace {

using floodfreq::FreeTarget;
using floodfreq::IntegerParse;
using floodfreq::testing::io_failure_of;
using namespace floodfreq::fuzz;

// Target lists, one letter per target: r real, i integer, and text fields of
// 1 (1), 2 (2), 32 (t) and 60 (s) characters.
constexpr const char* kTargetLists[] = {
    "r",
    "i",
    "1",
    "2",
    "t",
    "s",
    "rr",
    "rrrr",
    "iii",
    "ri",
    "2i",
    "r1",
    "1r2i",
    "s2",
    "tsr",
    "12ts",
    "ir1",
    "rrrrrrrrrrr",
    "2irrrrrrrrrrrrrrrrrrrrrr",  // a station entry
};

constexpr std::uint32_t kRealSentinel = 0x7fc0dead;  // a NaN no read can give
constexpr std::int32_t kIntegerSentinel = 0x5eed5eed;

bool is_separator(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == '/';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The number forms, read independently of the program: sign, digits with at
// most one decimal point and at least one digit, then optionally one of the
// letters E, D, Q (either case), a sign and at least one digit. Sets `integral`
// when there is neither a decimal point nor an exponent.
bool is_number(std::string_view text, bool& integral) {
  std::string_view mantissa = text;
  std::string_view exponent;
  const std::size_t letter = text.find_first_of("EeDdQq");
  integral = letter == std::string_view::npos;
  if (!integral) {
    mantissa = text.substr(0, letter);
    exponent = text.substr(letter + 1);
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.remove_prefix(1);
    if (exponent.empty()) return false;
    for (const char c : exponent) {
      if (!is_digit(c)) return false;
    }
  }
  if (!mantissa.empty() && (mantissa[0] == '+' || mantissa[0] == '-')) mantissa.remove_prefix(1);
  int points = 0;
  int digits = 0;
  for (const char c : mantissa) {
    if (c == '.') {
      ++points;
    } else if (is_digit(c)) {
      ++digits;
    } else {
      return false;
    }
  }
  if (points > 0) integral = false;
  return points <= 1 && digits > 0;
}

// The nearest single-precision value of a number form, by the C library.
float nearest_float(std::string_view text) {
  std::string copy(text);
  for (char& c : copy) {
    if (c == 'D' || c == 'd' || c == 'Q' || c == 'q') c = 'e';
  }
  return std::strtof(copy.c_str(), nullptr);
}

bool same_bits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Checks the conversions of one value text against the independent reading.
void check_conversions(std::string_view text) {
  bool integral = false;
  const bool number = is_number(text, integral);
  float real = 0.0f;
  require(floodfreq::parse_free_real(text, real) == number,
          "a text is taken for a number, or a number refused");
  if (number) require(same_bits(real, nearest_float(text)), "a number converts to the wrong value");

  std::int32_t integer = kIntegerSentinel;
  const IntegerParse parsed = floodfreq::parse_free_integer(text, integer);
  if (!number) {
    require(parsed == IntegerParse::Syntax, "a text is taken for an integer");
    return;
  }
  bool in_range;
  std::int64_t expected;
  if (integral) {
    std::string copy(text);
    errno = 0;
    const long long value = std::strtoll(copy.c_str(), nullptr, 10);
    in_range = errno == 0 && value >= INT32_MIN && value <= INT32_MAX;
    expected = value;
  } else {
    in_range = real >= -2147483648.0f && real < 2147483648.0f;
    expected = in_range ? static_cast<std::int64_t>(std::trunc(real)) : 0;
  }
  if (!in_range) {
    require(parsed == IntegerParse::OutOfRange, "an integer beyond 32 bits is not refused");
    return;
  }
  require(parsed == IntegerParse::Ok && integer == expected, "an integer converts wrongly");
}

// Checks the conversions of the first values of `text` (bare texts between
// separators).
void check_values(std::string_view contents) {
  int checked = 0;
  std::size_t i = 0;
  while (i < contents.size() && checked < 32) {
    if (is_separator(contents[i]) || contents[i] == '\n' || contents[i] == '\r') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < contents.size() && !is_separator(contents[i]) && contents[i] != '\n' &&
           contents[i] != '\r') {
      ++i;
    }
    check_conversions(contents.substr(start, i - start));
    ++checked;
  }
}

// Storage for one read's targets, each with a value no read can give.
struct Targets {
  explicit Targets(std::string_view kinds) {
    reals.assign(kinds.size(), 0.0f);
    integers.assign(kinds.size(), kIntegerSentinel);
    for (float& real : reals)
      std::memcpy(&real, &kRealSentinel, sizeof real);
    texts.reserve(kinds.size());
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      switch (kinds[k]) {
        case 'r':
          list.push_back(FreeTarget::real(reals[k]));
          break;
        case 'i':
          list.push_back(FreeTarget::integer(integers[k]));
          break;
        default: {
          const int width = kinds[k] == '1' ? 1 : kinds[k] == '2' ? 2 : kinds[k] == 't' ? 32 : 60;
          texts.emplace_back(width);
          list.push_back(FreeTarget::text(texts.back().data(), width));
        }
      }
    }
  }

  // The values of all targets, to compare before and after a read.
  std::string snapshot() const {
    std::string bytes(reinterpret_cast<const char*>(reals.data()), reals.size() * sizeof(float));
    bytes.append(reinterpret_cast<const char*>(integers.data()),
                 integers.size() * sizeof(std::int32_t));
    for (const GuardedField& text : texts)
      bytes.append(text.text());
    return bytes;
  }

  void check() const {
    for (const GuardedField& text : texts) {
      require(text.guards_intact(), "a text target was written out of bounds");
    }
    for (const float real : reals) {
      require(same_bits(real, std::bit_cast<float>(kRealSentinel)) || !std::isnan(real),
              "a real target holds a value no number gives");
    }
  }

  std::vector<float> reals;
  std::vector<std::int32_t> integers;
  std::vector<GuardedField> texts;
  std::vector<FreeTarget> list;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile file;
  if (size < 1) return 0;
  constexpr std::size_t kListCount = sizeof kTargetLists / sizeof kTargetLists[0];
  const std::string_view kinds = kTargetLists[(data[0] & 0x3f) % kListCount];
  const bool unless_ended = (data[0] & 0x80) != 0;
  check_values(as_text(data + 1, size - 1));
  const std::string contents = stretched(as_text(data + 1, size - 1), (data[0] & 0x40) != 0);
  file.fill(contents);
  const std::size_t line_count = split_lines(contents).size();

  floodfreq::InputChannel channel(file.fd(), "fuzz input");
  for (std::size_t read = 0;; ++read) {
    // Every read takes at least one line, so the input runs out.
    require(read <= line_count, "a read took no line");
    Targets targets(kinds);
    const std::string before = targets.snapshot();
    bool got_values = true;
    const std::optional<floodfreq::IoFailure> end = io_failure_of([&] {
      if (unless_ended) {
        got_values = floodfreq::read_free_unless_ended(channel, targets.list);
      } else {
        floodfreq::read_free(channel, targets.list);
      }
    });
    targets.check();
    if (end) {
      require_failure(*end, {24, 59, 62});
      return 0;
    }
    if (!got_values) {
      require(targets.snapshot() == before, "a read that met only the end changed a target");
      return 0;
    }
  }
}
