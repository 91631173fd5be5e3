// Unit tests of the free-form reads.
#include "textio/free_form.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "textio/test_support.h"

namespace floodfreq {
namespace {

using testing::error_number_of;
using testing::ScratchDir;

// An input channel over a file holding `content`.
class Input {
 public:
  explicit Input(const std::string& content) : channel_(15) {
    channel_.open_existing(dir_.write("input.txt", content));
  }
  InputChannel& channel() { return channel_; }
  /// The error number of the failure that `action` raises; 0 for none.
  template <typename Action>
  int failure(Action action) {
    return error_number_of(action);
  }

 private:
  // Declared before the channel because members are destroyed in reverse order: the channel goes
  // first, and the directory with its file outlives it.
  ScratchDir dir_;
  InputChannel channel_;
};

// The start value differs from every expected result in the tests, so a target that was never
// written shows up as a mismatch.
float read_one_real(const std::string& content, float start = -99.0f) {
  Input input(content);
  float value = start;
  read_free(input.channel(), {FreeTarget::real(value)});
  return value;
}

struct RealCase {
  const char* input;
  float expected;
};

TEST(ReadFree, RealForms) {
  // The letters d and q mark an exponent just as e does. A comma or slash ends the number, so
  // "1,500" is 1. A float holds 24 significant bits, so 16777217 lies halfway between 16777216 and
  // 16777218 and goes to the even neighbour, the lower one; 16777219 goes up to 16777220 by the
  // same rule.
  const RealCase cases[] = {
      {"2.5", 2.5f},
      {"2.5,", 2.5f},
      {"2.5 /", 2.5f},
      {"  2.5   9", 2.5f},
      {"\n\n   \n2.5", 2.5f},
      {"\t2.5\t", 2.5f},
      {"12", 12.0f},
      {"12.", 12.0f},
      {".5", 0.5f},
      {"-3.25", -3.25f},
      {"+4", 4.0f},
      {"1.5e3", 1500.0f},
      {"15D2", 1500.0f},
      {"15d2", 1500.0f},
      {"1.5q-1", 0.15f},
      {"2Q+1", 20.0f},
      {"2.5 square miles", 2.5f},
      {"1,500", 1.0f},
      {"1/500", 1.0f},
      {"0.1", 0.1f},
      {"3.4028235e38", FLT_MAX},
      {"16777217", 16777216.0f},
      {"16777219", 16777220.0f},
      {"0.1000000000000000000000000000000001", 0.1f},
      {"1e-99", 0.0f},
      {"1.4e-45", std::numeric_limits<float>::denorm_min()},
      {"0.3e1", 3.0f},
      {"1e2 5", 100.0f},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(read_one_real(c.input), c.expected) << "input: " << c.input;
  }
}

// A real that is too large is not an error, unlike an integer: it becomes an infinity of the same
// sign.
TEST(ReadFree, RealBeyondRangeIsInfinite) {
  EXPECT_EQ(read_one_real("1e99"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(read_one_real("-1e99"), -std::numeric_limits<float>::infinity());
  const float negative_zero = read_one_real("-0");
  EXPECT_EQ(negative_zero, 0.0f);
  // Negative zero compares equal to zero, so only the sign bit shows that the minus was kept.
  EXPECT_TRUE(std::signbit(negative_zero));
}

TEST(ReadFree, CharactersThatCannotBelongToANumber) {
  // Some of these never form a complete number, such as "1e+" or "nan". Others form one that is
  // followed by something other than a separator or the line end, such as "2.5sq" or "5'". "*5"
  // has no digits before its star and so is no repeat count, and a quoted number is refused for a
  // real target.
  for (const char* text :
       {"abc", "2.5sq", "1.2.3", "1e5e3", "1e5d3", ".",   "-",    "+",  "1e", "1e+",  "--1",
        "1-",  "'5'",   "\"5\"", "1.5+3", "inf",   "nan", "0x10", "*5", "5'", "\x01", "1\x7f"}) {
    Input input(text);
    float value = 0.0f;
    EXPECT_EQ(input.failure([&] { read_free(input.channel(), {FreeTarget::real(value)}); }),
              kSyntaxError)
        << "input: " << text;
  }
}

TEST(ReadFree, IntegerTargets) {
  // The exponent is applied before the fraction is dropped, so "15D2" is 1500, and dropping goes
  // toward zero, so "-7.9" is -7. 2147483647 has more digits than a float can hold and must still
  // come out exactly. A leading zero does not mean octal.
  const struct {
    const char* input;
    std::int32_t expected;
  } cases[] = {
      {"1e3", 1000},
      {"-7.9", -7},
      {"7.9", 7},
      {"1234567.9", 1234567},
      {"01234567", 1234567},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"+12", 12},
      {"15D2", 1500},
      {"0.99", 0},
      {"1234567 extra", 1234567},
  };
  for (const auto& c : cases) {
    Input input(c.input);
    // The start value is none of the expected results, so the cases that expect 0 also prove that
    // the target was written.
    std::int32_t value = -1;
    read_free(input.channel(), {FreeTarget::integer(value)});
    EXPECT_EQ(value, c.expected) << "input: " << c.input;
  }
  // The first two lie just one beyond each end of the 32-bit range. "3e9" is short but leaves the
  // range through its exponent.
  for (const char* text :
       {"2147483648", "-2147483649", "99999999999999999999", "3e9", "1e99", "-3e9"}) {
    Input input(text);
    std::int32_t value = 0;
    EXPECT_EQ(input.failure([&] { read_free(input.channel(), {FreeTarget::integer(value)}); }),
              kOutOfRange)
        << "input: " << text;
  }
  // A stray letter is a syntax error, not a range error, even though the digits before it would
  // fit.
  Input letters("12a");
  std::int32_t value = 0;
  EXPECT_EQ(letters.failure([&] { read_free(letters.channel(), {FreeTarget::integer(value)}); }),
            kSyntaxError);
}

// Reads three reals that start as 7, 8, 9.
std::array<float, 3> read_three(const std::string& content) {
  Input input(content);
  // Three different start values show which target a null left alone: a result of {7, 2, 3} means
  // that the first was passed over.
  std::array<float, 3> values = {7.0f, 8.0f, 9.0f};
  read_free(input.channel(), {FreeTarget::real(values[0]), FreeTarget::real(values[1]),
                              FreeTarget::real(values[2])});
  return values;
}

TEST(ReadFree, NullValuesRepeatsAndSlash) {
  // One comma after a value only separates; a further one is a null. In "1,, ,", the first comma
  // belongs to the 1 and the other two leave 8 and 9 as they were. A line end does not count as
  // that one comma, so in "1\n,3" the comma is a null for the second target. A repeat count larger
  // than the targets left is cut to them, as in "5*1".
  const struct {
    const char* input;
    std::array<float, 3> expected;
  } cases[] = {
      {"1 2 3", {1, 2, 3}},        {"1,2,3", {1, 2, 3}},     {"1 , 2 ,3", {1, 2, 3}},
      {",2,3", {7, 2, 3}},         {"1,,3", {1, 8, 3}},      {"1,, ,", {1, 8, 9}},
      {",,,", {7, 8, 9}},          {"/", {7, 8, 9}},         {"1 / 2 3", {1, 8, 9}},
      {"1,/", {1, 8, 9}},          {"1/", {1, 8, 9}},        {"3*2.5", {2.5, 2.5, 2.5}},
      {"2*4 5", {4, 4, 5}},        {"5*1", {1, 1, 1}},       {"2* 3", {7, 8, 3}},
      {"2*,3", {7, 8, 3}},         {"1 2*", {1, 8, 9}},      {"1\n2\n3", {1, 2, 3}},
      {"1\n\n  \n2 3", {1, 2, 3}}, {"1,\n2,\n3", {1, 2, 3}}, {"1\n,3", {1, 8, 3}},
      {"1 2\n/", {1, 2, 9}},       {"1\t2\t3", {1, 2, 3}},   {"1 \t, 2 \t,3", {1, 2, 3}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_three(c.input), c.expected) << "input: " << c.input;
  }
}

TEST(ReadFree, RepeatCountsThatCannotBeRead) {
  // A count of zero is refused as syntax, since it would supply no target.
  Input zero("0*5");
  float value = 0.0f;
  EXPECT_EQ(zero.failure([&] { read_free(zero.channel(), {FreeTarget::real(value)}); }),
            kSyntaxError);
  // The count is tested as each digit is added and fails at the tenth, where it first exceeds
  // INT32_MAX.
  Input huge("99999999999*5");
  EXPECT_EQ(huge.failure([&] { read_free(huge.channel(), {FreeTarget::real(value)}); }),
            kOutOfRange);
}

TEST(ReadFree, EachReadStartsOnANewLine) {
  // The first read wants one value, so "2 3" is dropped with the rest of its line. The third read
  // passes over the empty line before it finds 5.
  Input input("1 2 3\n4\n\n5,6\n");
  float a = 0.0f;
  float b = 0.0f;
  read_free(input.channel(), {FreeTarget::real(a)});
  EXPECT_EQ(a, 1.0f);
  read_free(input.channel(), {FreeTarget::real(a)});
  EXPECT_EQ(a, 4.0f);
  read_free(input.channel(), {FreeTarget::real(a), FreeTarget::real(b)});
  EXPECT_EQ(a, 5.0f);
  EXPECT_EQ(b, 6.0f);
}

std::string read_text(const std::string& content, int width, const std::string& start = "") {
  Input input(content);
  // Filling with '#' makes missing padding visible: a field that was set but not blank-padded
  // would keep some of these characters.
  std::string field = start.empty() ? std::string(static_cast<std::size_t>(width), '#') : start;
  read_free(input.channel(), {FreeTarget::text(field.data(), width)});
  return field;
}

TEST(ReadFree, TextTargets) {
  // Separators inside quotes are plain characters, and so is the other kind of quote. A doubled
  // quote stands for one. A value that runs over a line end is joined with nothing in between, so
  // "'ab\ncd'" gives abcd. A quote in the middle of a bare value is kept as it is.
  const struct {
    const char* input;
    int width;
    const char* expected;
  } cases[] = {
      {"a", 2, "a "},
      {"A", 2, "A "},
      {" a", 2, "a "},
      {"'a'", 2, "a "},
      {"\"a\"", 2, "a "},
      {"no", 1, "n"},
      {"Appalachian", 2, "Ap"},
      {"PR 7", 2, "PR"},
      {"'it''s'", 5, "it's "},
      {"\"say \"\"hi\"\"\"", 8, "say \"hi\""},
      {"'a,b/c d'", 7, "a,b/c d"},
      {"'ab\ncd'", 4, "abcd"},
      {"'ab\n\ncd'", 4, "abcd"},
      {"a'b", 3, "a'b"},
      {"''", 2, "  "},
      {"2*x", 1, "x"},
      {"'\"'", 1, "\""},
      {"y,", 1, "y"},
      {"yes/", 1, "y"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_text(c.input, c.width), c.expected) << "input: " << c.input;
  }
  // A null leaves a text field alone instead of blanking it, so the start value survives.
  EXPECT_EQ(read_text(",", 2, "PR"), "PR");
  EXPECT_EQ(read_text("/", 2, "PR"), "PR");
}

TEST(ReadFree, AQuotedValueOverManyLongLinesKeepsOnlyItsStart) {
  // A quote closed only after 12 MiB: the field gets the value's first
  // characters and the next read starts after the closing line.
  const std::string long_line(4 * 1024 * 1024, 'x');
  // The doubled quote after ab is one quote character of the value, so the field begins ab'. The
  // reader keeps 4096 characters of the value but must still search every line for the closing
  // quote; the word after it is then ignored because the only target is filled.
  Input input("'ab''" + long_line + "\n" + long_line + "\n" + long_line + "' rest\n7\n");
  char field[6];
  float next = 0.0f;
  read_free(input.channel(), {FreeTarget::text(field, 6)});
  EXPECT_EQ(std::string(field, 6), "ab'xxx");
  read_free(input.channel(), {FreeTarget::real(next)});
  EXPECT_EQ(next, 7.0f);
}

// Reads `content` into targets named one letter each (r real, i integer, 1 and
// 2 text fields of that width) and shows their values joined by "|", or the
// error number the run ends with.
std::string read_listed(const std::string& kinds, const std::string& content) {
  Input input(content);
  // One index serves all three arrays, so a letter's position in `kinds` picks its slot, and
  // `kinds` may have at most four letters. The start values make an unset target recognisable: a
  // text field left alone shows as "##".
  float reals[4] = {-99.0f, -99.0f, -99.0f, -99.0f};
  std::int32_t integers[4] = {-1, -1, -1, -1};
  char texts[4][2] = {{'#', '#'}, {'#', '#'}, {'#', '#'}, {'#', '#'}};
  std::vector<FreeTarget> targets;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    switch (kinds[k]) {
      case 'r':
        targets.push_back(FreeTarget::real(reals[k]));
        break;
      case 'i':
        targets.push_back(FreeTarget::integer(integers[k]));
        break;
      default:
        // The digit itself is the width, which must not exceed the two characters of a slot.
        targets.push_back(FreeTarget::text(texts[k], kinds[k] - '0'));
    }
  }
  const int failure = input.failure([&] { read_free(input.channel(), targets); });
  // A failed read shows only its error number, so an expected "59" in the table stands for a
  // syntax error and not for a value.
  if (failure != 0) return std::to_string(failure);
  std::string shown;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    if (k > 0) shown += '|';
    if (kinds[k] == 'r') {
      char digits[32];
      // Without a format, to_chars writes the shortest digits that give the same float back, so
      // 2.5 shows as "2.5".
      shown.append(digits, std::to_chars(digits, digits + sizeof digits, reals[k]).ptr);
    } else if (kinds[k] == 'i') {
      shown += std::to_string(integers[k]);
    } else {
      // The fields have no terminating null, so the length has to be given.
      shown.append(texts[k], static_cast<std::size_t>(kinds[k] - '0'));
    }
  }
  return shown;
}

// A value that fills the last target ends the read: nothing after it on its
// line is looked at, whether it was quoted or not. While targets remain, a
// quoted value needs a separator or the line end after its closing quote, and
// a bare value runs to the next separator.
TEST(ReadFree, WhatFollowsAValueOnItsLine) {
  // Whether a tail is allowed depends on the targets filled, not on the count written: "3*'A'x"
  // with two targets is cut to two, fills the last one and passes, while "2*'A'x 'B'" with three
  // targets leaves one open and fails. In "'A'/x" the slash ends the read and the second field
  // keeps "##". For "ir2" the repeat covers a real and a text, so the quoted value is taken but
  // then refused by the real.
  const struct {
    const char* kinds;
    const char* input;
    const char* expected;
  } cases[] = {
      // One target: the tail after the closing quote is never looked at.
      {"1", "'n'", "n"},
      {"1", "'n'x", "n"},
      {"1", "'n'\r", "n"},
      {"1", "'n'\"", "n"},
      {"1", "'n'\"x'", "n"},
      {"1", "\"y\"es", "y"},
      {"1", "\"y\"'", "y"},
      {"2", "'A'x", "A "},
      {"2", "'A'01606350", "A "},
      {"2", "'A'\r\nB", "A "},
      {"2", "'it''s'x", "it"},
      {"2", "'''A'x", "'A"},
      {"2", "\"a\"\"\"b", "a\""},
      {"2", "'a\nb'c", "ab"},
      {"2", "'a\n\nb'\r", "ab"},
      {"2", "''x", "  "},
      {"2", "2*'A'x", "A "},
      {"1", "3*\"n\"\r", "n"},
      // One target, bare: the value runs to the next separator.
      {"2", "ab'c", "ab"},
      {"1", "n\r", "n"},
      {"1", "no'", "n"},
      {"r", "2.5 sq", "2.5"},
      {"r", "2.5sq", "59"},
      {"r", "2.5\r", "59"},
      {"r", "2.5'", "59"},
      {"i", "7x", "59"},
      // A quoted value for a number is no number, tail or not.
      {"r", "'5'", "59"},
      {"r", "'5'x", "59"},
      {"i", "\"5\"\r", "59"},
      // Several targets: the last value alone may carry a tail.
      {"22", "'A' 'B'x", "A |B "},
      {"22", "'A','B'\r", "A |B "},
      {"22", "'A'\n'B'\"", "A |B "},
      {"22", "'A'\r\n\"B\"x", "A |B "},
      {"22", "'a\nb' 'c\nd'e", "ab|cd"},
      {"22", "'A'x 'B'", "59"},
      {"22", "'A'\r'B'", "59"},
      {"22", "'A'\"B\"", "59"},
      {"22", "\"A\"'B'", "59"},
      {"22", "'a\nb'c d", "59"},
      {"22", "AB'x CD'y", "AB|CD"},
      {"22", "2*'A'x", "A |A "},
      {"22", "3*'A'x", "A |A "},
      {"21", "2*'A'\r", "A |A"},
      {"222", "2*'A'x 'B'", "59"},
      {"22", "'A'/x", "A |##"},
      {"2i", "'A' 1606350x", "59"},
      {"2i", "'A'01606350", "59"},
      {"2i", "'A' 01606350", "A |1606350"},
      {"2r", "'A' 2.5'", "59"},
      {"r2", "2.5 'B'x", "2.5|B "},
      {"ir2", "1 2*'B'x", "59"},
      {"1r", "'y'x 2", "59"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_listed(c.kinds, c.input), c.expected)
        << "targets " << c.kinds << ", input: " << c.input;
  }
}

TEST(ReadFree, AReadEndedAfterAQuotedValueLeavesTheRestOfItsLine) {
  // The 5 would be a valid number for the second read. Getting 7 shows that the tail after the
  // closing quote is dropped with its line and not kept for later.
  Input input("'n'x 5\n7\n");
  char answer;
  float next = 0.0f;
  read_free(input.channel(), {FreeTarget::text(&answer, 1)});
  read_free(input.channel(), {FreeTarget::real(next)});
  EXPECT_EQ(answer, 'n');
  EXPECT_EQ(next, 7.0f);
}

TEST(ReadFree, MixedTargetsOfAStationEntry) {
  // One read spans two lines and mixes its separators: a blank, a comma followed by a blank, and a
  // line end. The item 3*1.5 fills the last three targets, and the leading zero of the number is
  // dropped.
  Input input("'PR' 01589000, 12.5\n 1.02 10 3*1.5\n");
  char region[2];
  std::int32_t number = 0;
  float area = 0.0f;
  float rest[5] = {};
  read_free(input.channel(),
            {FreeTarget::text(region, 2), FreeTarget::integer(number), FreeTarget::real(area),
             FreeTarget::real(rest[0]), FreeTarget::real(rest[1]), FreeTarget::real(rest[2]),
             FreeTarget::real(rest[3]), FreeTarget::real(rest[4])});
  EXPECT_EQ(std::string(region, 2), "PR");
  EXPECT_EQ(number, 1589000);
  EXPECT_EQ(area, 12.5f);
  EXPECT_EQ(rest[0], 1.02f);
  EXPECT_EQ(rest[1], 10.0f);
  EXPECT_EQ(rest[4], 1.5f);
}

TEST(ReadFree, EndOfInput) {
  // The input runs out at a different point each time: before any item, after the text, with one
  // real still missing, and inside a quoted value that is never closed. The text target comes
  // first because a quote opens a value only when a text target takes it.
  for (const char* text : {"", "\n\n   \n", "1\n", "1 2\n\n", "'unclosed\nstill"}) {
    Input input(text);
    float values[3];
    char field[32];
    EXPECT_EQ(input.failure([&] {
      read_free(input.channel(), {FreeTarget::text(field, 32), FreeTarget::real(values[0]),
                                  FreeTarget::real(values[1])});
    }),
              kEndOfFile)
        << "input: " << text;
  }
}

TEST(ReadFree, UnlessEndedAllowsOnlyAnEndBeforeAnyValue) {
  {
    // Lines without a value do not count as a start, so this is still a clean end and the target
    // keeps its 3.
    Input input("  \n\n");
    float value = 3.0f;
    EXPECT_FALSE(read_free_unless_ended(input.channel(), {{FreeTarget::real(value)}}));
    EXPECT_EQ(value, 3.0f);
  }
  {
    // Once the first target has been passed, running out of input is a failure here too, with the
    // same error number as in a plain read.
    Input input("1\n");
    float a = 0.0f;
    float b = 0.0f;
    const FreeTarget targets[] = {FreeTarget::real(a), FreeTarget::real(b)};
    EXPECT_EQ(input.failure([&] { read_free_unless_ended(input.channel(), targets); }), kEndOfFile);
  }
  {
    Input input("1 2\n");
    float a = 0.0f;
    float b = 0.0f;
    const FreeTarget targets[] = {FreeTarget::real(a), FreeTarget::real(b)};
    EXPECT_TRUE(read_free_unless_ended(input.channel(), targets));
    EXPECT_EQ(b, 2.0f);
  }
}

TEST(ReadFree, TraceNotesTheFirstLineTheTargetsPassedAndTheUnreadRest) {
  const struct {
    const char* input;
    std::int64_t first_line;
    const char* unread;
  } cases[] = {
      {"1 2 3", 1, ""},       {"\n  \n1\n2 3 4 5\n", 3, " 4 5"},
      {"1,2,3, 9", 1, ", 9"}, {"1 2 / 7\n", 1, "/ 7"},
      {",,3 x", 1, " x"},
  };
  for (const auto& c : cases) {
    Input input(c.input);
    float values[3];
    FreeReadTrace trace;
    read_free(
        input.channel(),
        {{FreeTarget::real(values[0]), FreeTarget::real(values[1]), FreeTarget::real(values[2])}},
        trace);
    EXPECT_EQ(trace.first_line, c.first_line) << c.input;
    EXPECT_EQ(trace.unread, c.unread) << c.input;
    // Only the case ended by a slash has an unread part that starts with one, and there the third
    // target was never passed.
    EXPECT_EQ(trace.targets_passed, c.unread[0] == '/' ? 2u : 3u) << c.input;
  }
}

TEST(ReadFree, TraceOfAFailedReadNamesTheTargetThatFailed) {
  // The count stops at the target that failed: in "1 2x 3" one target was filled before 2x. The
  // second input has three values for four targets, so the read fails at the end of the input with
  // 3.
  for (const auto& [text, passed] :
       {std::pair{"1 2x 3", 1u}, {"1\n\n2 3", 3u}, {"1 2\n'a'", 2u}, {"", 0u}}) {
    Input input(text);
    float values[4];
    FreeReadTrace trace;
    const FreeTarget targets[] = {FreeTarget::real(values[0]), FreeTarget::real(values[1]),
                                  FreeTarget::real(values[2]), FreeTarget::real(values[3])};
    EXPECT_NE(input.failure([&] { read_free(input.channel(), targets, trace); }), 0) << text;
    EXPECT_EQ(trace.targets_passed, passed) << text;
  }
  Input input("\n");
  float value = 0.0f;
  FreeReadTrace trace;
  EXPECT_FALSE(read_free_unless_ended(input.channel(), {{FreeTarget::real(value)}}, trace));
  // The line break alone is no item, so the read ends without having noted a line.
  EXPECT_EQ(trace.first_line, 0);
}

TEST(ReadFree, TraceNotesThePlaceOfEveryValue) {
  using Place = FreeValuePlace;
  // Each place is line, column and length, and the tab counts as one column. In the second case
  // the comma in column 4 only separates, while the one in column 5 is the null and gives its
  // place, with length 0. Both targets of 2*4.5 get the whole item, five characters from column 1.
  // A slash gives its own place to every target it leaves unset.
  const struct {
    const char* input;
    Place places[3];
    std::size_t unread_column;
  } cases[] = {
      {"1.5 -2 3e4 9", {{1, 1, 3}, {1, 5, 2}, {1, 8, 3}}, 11},
      {"\n  7,,\t8", {{2, 3, 1}, {2, 5, 0}, {2, 7, 1}}, 8},
      {"2*4.5\n 6 7", {{1, 1, 5}, {1, 1, 5}, {2, 2, 1}}, 3},
      {"1 2*\n", {{1, 1, 1}, {1, 3, 0}, {1, 3, 0}}, 5},
      {"1 / 5", {{1, 1, 1}, {1, 3, 0}, {1, 3, 0}}, 3},
      {"/", {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, 1},
  };
  for (const auto& c : cases) {
    Input input(c.input);
    float values[3] = {};
    std::array<Place, 3> places;
    places.fill({9, 9, 9});  // every place is written afresh
    FreeReadTrace trace;
    // The read notes places only when the trace has this span, which needs one entry for each
    // target.
    trace.places = places;
    read_free(
        input.channel(),
        {{FreeTarget::real(values[0]), FreeTarget::real(values[1]), FreeTarget::real(values[2])}},
        trace);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(places[i].line, c.places[i].line) << c.input << " value " << i;
      EXPECT_EQ(places[i].column, c.places[i].column) << c.input << " value " << i;
      EXPECT_EQ(places[i].length, c.places[i].length) << c.input << " value " << i;
    }
    EXPECT_EQ(trace.unread_column, c.unread_column) << c.input;
  }
}

TEST(ReadFree, TraceOfAFailedReadNamesThePlaceOfTheValue) {
  Input input("1 2\n  3 4x 5");
  float values[4];
  FreeReadTrace trace;
  const FreeTarget targets[] = {FreeTarget::real(values[0]), FreeTarget::real(values[1]),
                                FreeTarget::real(values[2]), FreeTarget::real(values[3])};
  EXPECT_NE(input.failure([&] { read_free(input.channel(), targets, trace); }), 0);
  EXPECT_EQ(trace.item_line, 2);
  EXPECT_EQ(trace.item_column, 5u);
}

TEST(WriteFreeLine, TextAndIntegerItems) {
  std::string line;
  // Every line starts with a blank of its own, so a text that begins with one comes out with two.
  const FreeItem prompt[] = {" ENTER name of output file    "};
  compose_free_line(line, prompt);
  EXPECT_EQ(line, "  ENTER name of output file    \r\n");
  // Composing appends to the string, so it must be emptied between cases.
  line.clear();
  const FreeItem warning[] = {"Warning: VPI is negative ", 3};
  compose_free_line(line, warning);
  EXPECT_EQ(line, " Warning: VPI is negative            3\r\n");
  // One leading blank, 25 characters of text and 12 columns for the integer make 38, and CR LF
  // adds two.
  EXPECT_EQ(line.size(), 38u + 2u);
  line.clear();
  // The smallest integer takes 11 characters and so gets one blank of padding after the blank that
  // starts the line. The literal 0 selects the integer constructor, an exact match, over the one
  // for a character pointer.
  const FreeItem extremes[] = {INT32_MIN, 0};
  compose_free_line(line, extremes);
  EXPECT_EQ(line, "  -2147483648           0\r\n");
}

}  // namespace
}  // namespace floodfreq

namespace floodfreq {
namespace {

// The fast conversion of short decimals must round exactly as a correctly
// rounding conversion does, for every placement of the decimal point.
TEST(ParseFreeReal, AgreesWithCorrectlyRoundedConversion) {
  // A fixed start and unsigned arithmetic, which wraps by definition, give the same numbers on
  // every run, so a failure can be repeated.
  std::uint32_t state = 12345;
  auto next = [&state] { return state = state * 1664525u + 1013904223u; };
  for (int n = 0; n < 200000; ++n) {
    // Values up to 2^25 need one bit more than a float holds, so many of them have to be rounded.
    const std::uint32_t mantissa = next() % (1u << 25);
    const int point = static_cast<int>(next() % 12);
    const int exponent = static_cast<int>(next() % 13) - 6;
    // Built by appending: g++ 12 at -O3 warns (-Wrestrict) on the inlined
    // copies of operator+ on strings.
    const std::string digits = std::to_string(mantissa);
    std::string text;
    // With the digits 12345, a point of 2 gives "123.45" and a point of 0 gives "12345.". A point
    // of 7 takes the other branch, where two zeros are put in to give "0.0012345".
    if (point < static_cast<int>(digits.size())) {
      const std::size_t whole = digits.size() - static_cast<std::size_t>(point);
      text.append(digits, 0, whole).append(1, '.').append(digits, whole);
    } else {
      text.append("0.").append(static_cast<std::size_t>(point) - digits.size(), '0').append(digits);
    }
    if (exponent != 0) text.append(1, 'e').append(std::to_string(exponent));
    const std::string negative = std::string(1, '-').append(text);
    float expected = 0.0f;
    // The standard conversion returns the float nearest to the decimal text and so serves as the
    // reference.
    std::from_chars(text.data(), text.data() + text.size(), expected);
    float value = -1.0f;
    // These checks stop the test at the first mismatch, which keeps a broken conversion from
    // reporting many thousands of lines.
    ASSERT_TRUE(parse_free_real(text, value)) << text;
    ASSERT_EQ(value, expected) << text;
    ASSERT_TRUE(parse_free_real(negative, value)) << text;
    ASSERT_EQ(value, -expected) << text;
  }
}

}  // namespace
}  // namespace floodfreq
