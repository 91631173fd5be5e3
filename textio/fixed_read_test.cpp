// Unit tests of the fixed-width reads.
#include "textio/fixed_read.h"

#include <gtest/gtest.h>

#include "textio/test_support.h"

namespace floodfreq {
namespace {

using testing::io_failure_of;
using testing::ScratchDir;

struct Header {
  // The read writes two characters straight into this string, so it must start with a length of 2.
  // Neither start value can pass for the result of a blank field, which is two blanks and 0.
  std::string code = "??";
  std::int32_t count = -1;
};

// Reads the lines of `content` as region section headers: code in columns 1
// to 2, count in columns 4 to 5.
std::vector<Header> read_headers(const std::string& content, int lines) {
  ScratchDir dir;
  InputChannel channel(17);
  channel.open_existing(dir.write("data.txt", content));
  std::vector<Header> headers(static_cast<std::size_t>(lines));
  for (Header& header : headers) {
    read_fixed(channel, {FixedField::text(header.code.data(), 2), FixedField::skip(1),
                         FixedField::integer(header.count, 2)});
  }
  return headers;
}

TEST(ReadFixed, HeaderLines) {
  // The empty line yields a blank code and 0 rather than being skipped. In "WC 5" the count field
  // is cut to its first column and still reads 5, while the -1 line has its characters in the code
  // columns, so its count is 0.
  const auto headers = read_headers("A  46\nPR 57 ignored\n\nWC 5\nEC\nB   7\n-1\nPU  \n", 8);
  const std::pair<const char*, int> expected[] = {{"A ", 46}, {"PR", 57}, {"  ", 0}, {"WC", 5},
                                                  {"EC", 0},  {"B ", 7},  {"-1", 0}, {"PU", 0}};
  for (std::size_t i = 0; i < headers.size(); ++i) {
    EXPECT_EQ(headers[i].code, expected[i].first) << "line " << i + 1;
    EXPECT_EQ(headers[i].count, expected[i].second) << "line " << i + 1;
  }
}

TEST(ReadFixed, IntegerFieldRules) {
  // Blanks vanish wherever they stand, so "1 2" is 12, but a tab is an error. The last case has
  // digits only and fails for its size.
  const struct {
    const char* field;
    bool ok;
    std::int32_t value;
  } cases[] = {
      {"", true, 0},     {"  ", true, 0},   {"46", true, 46},         {" 7", true, 7},
      {"7 ", true, 7},   {"-5", true, -5},  {"+5", true, 5},          {"- 5", true, -5},
      {"1 2", true, 12}, {"5-", false, 0},  {"a1", false, 0},         {"1.", false, 0},
      {"--", false, 0},  {"\t1", false, 0}, {"9999999999", false, 0},
  };
  for (const auto& c : cases) {
    std::int32_t value = 0;
    EXPECT_EQ(parse_fixed_integer(c.field, value), c.ok) << "field: '" << c.field << "'";
    // A failed parse does not write its result, so there is no value to compare.
    if (c.ok) {
      EXPECT_EQ(value, c.value) << "field: '" << c.field << "'";
    }
  }
}

TEST(ReadFixed, SixtyColumnTextField) {
  ScratchDir dir;
  InputChannel channel(17);
  const std::string long_line(80, 'x');
  // Three lines for three reads: an empty one, one of 80 characters whose last 20 are dropped, and
  // one of 14 characters that needs 46 blanks to fill the field.
  channel.open_existing(dir.write("names.txt", "\n" + long_line + "\n  report.txt  \n"));
  std::string name(60, '#');
  read_fixed(channel, {FixedField::text(name.data(), 60)});
  EXPECT_EQ(name, std::string(60, ' '));
  read_fixed(channel, {FixedField::text(name.data(), 60)});
  EXPECT_EQ(name, std::string(60, 'x'));
  read_fixed(channel, {FixedField::text(name.data(), 60)});
  EXPECT_EQ(name, "  report.txt  " + std::string(46, ' '));
  // The newline that ends the third line does not start a fourth, so this read finds no line.
  const std::optional<IoFailure> end =
      io_failure_of([&] { read_fixed(channel, {FixedField::text(name.data(), 60)}); });
  ASSERT_TRUE(end);
  EXPECT_EQ(end->number, kEndOfFile);
}

TEST(ReadFixed, BadCountIsAConversionError) {
  ScratchDir dir;
  InputChannel channel(17);
  channel.open_existing(dir.write("mdregdat.txt", "A  4x\n"));
  char code[2];
  std::int32_t count;
  const std::optional<IoFailure> end = io_failure_of([&] {
    read_fixed(channel,
               {FixedField::text(code, 2), FixedField::skip(1), FixedField::integer(count, 2)});
  });
  // The count field holds "4x", and the x stops the conversion. The failure carries the channel's
  // number 17 and the path of the file as well as the error number.
  EXPECT_EQ(end, (IoFailure{kConversionError, 17, dir.file("mdregdat.txt"), 1, {}}));
}

}  // namespace
}  // namespace floodfreq
