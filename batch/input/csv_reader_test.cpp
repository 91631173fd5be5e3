// Unit tests of the CSV reader: records, fields, line ends, limits and unclosed quotes.
#include "batch/input/csv_reader.h"

#include <gtest/gtest.h>

namespace floodfreq::batch {
namespace {

// Runs texts through CsvReader and compares the complete list of records, each with its starting
// line, fields and error. Most cases go through read_all, which reads the text once whole and once
// a byte at a time and requires equal results before returning them. The unclosed quote is tested
// on a reader of its own, because it ends in an exception and not in a record.
struct Expected {
  std::int64_t line;
  std::vector<std::string> fields;
  std::string error;
  // Declared with the type, so that the comparisons of vectors of it below find it.
  bool operator==(const Expected&) const = default;
};

// Hands the text over one byte per read, as a slow pipe may.
class ByteByByte : public ByteSource {
 public:
  explicit ByteByByte(std::string_view text) : text_(text) {}
  std::size_t read(char* buffer, std::size_t) override {
    // The reader takes a count of 0 as the end of the text, so it must not be returned while bytes
    // remain.
    if (text_.empty()) return 0;
    buffer[0] = text_.front();
    text_.remove_prefix(1);
    return 1;
  }

 private:
  std::string_view text_;
};

std::vector<Expected> read_from(ByteSource& source, char delimiter) {
  CsvReader reader(source, delimiter);
  // One record serves all the calls, so fields or an error left over from an earlier record would
  // show up in the comparison.
  CsvRecord record;
  std::vector<Expected> records;
  while (reader.next(record))
    records.push_back({record.line, record.fields, record.error});
  return records;
}

// The records of `text`, which must be the same whether it comes whole or a
// byte at a time.
std::vector<Expected> read_all(std::string_view text, char delimiter = ',') {
  TextSource whole(text);
  ByteByByte bytes(text);
  const std::vector<Expected> records = read_from(whole, delimiter);
  // A record seldom lies whole in the buffer when bytes come singly, so this sets the reader's
  // split-at-once path against its byte-by-byte path. The message is cut to 80 bytes because the
  // limits test passes more than 2 MiB.
  EXPECT_TRUE(read_from(bytes, delimiter) == records)
      << "read a byte at a time: " << text.substr(0, 80);
  return records;
}

// GoogleTest finds this function by argument-dependent lookup and prints failures with it. The
// angle brackets make empty fields and outer blanks visible.
void PrintTo(const Expected& e, std::ostream* out) {
  *out << "line " << e.line << " [";
  for (const std::string& f : e.fields)
    *out << "<" << f << ">";
  *out << "] " << e.error;
}

TEST(CsvReader, SplitsRecordsAndFields) {
  const struct {
    std::string_view text;
    std::vector<Expected> records;
  } cases[] = {
      {"", {}},
      {"a,b\r\nc,d\r\n", {{1, {"a", "b"}, ""}, {2, {"c", "d"}, ""}}},
      {"a,b\nc,d", {{1, {"a", "b"}, ""}, {2, {"c", "d"}, ""}}},
      {"a,,\n,\n", {{1, {"a", "", ""}, ""}, {2, {"", ""}, ""}}},
      {"\"x, y\",\"say \"\"hi\"\"\",\"\"\n", {{1, {"x, y", "say \"hi\"", ""}, ""}}},
      {"\"two\r\nlines\",b\nnext\n", {{1, {"two\r\nlines", "b"}, ""}, {3, {"next"}, ""}}},
      {"\xEF\xBB\xBFsite,region\n", {{1, {"site", "region"}, ""}}},
      {"a\n\n  \t\n\r\nb\n", {{1, {"a"}, ""}, {5, {"b"}, ""}}},
      {" a , b \n", {{1, {" a ", " b "}, ""}}},
      {"\"\"\n", {{1, {""}, ""}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read_all(c.text), c.records) << c.text;
}

TEST(CsvReader, EveryLineEndEndsARecordOutsideQuotes) {
  const std::vector<Expected> two_records = {{1, {"site", "region"}, ""}, {2, {"s1", "A"}, ""}};
  for (const std::string_view text :
       {"site,region\rs1,A\r", "site,region\ns1,A\n", "site,region\r\ns1,A\r\n",
        "site,region\rs1,A", "site,region\r\ns1,A\n", "site,region\ns1,A\r"}) {
    EXPECT_EQ(read_all(text), two_records) << text;
  }
  EXPECT_EQ(
      read_all("a\r\rb\n\r\nc\n\rd"),
      (std::vector<Expected>{{1, {"a"}, ""}, {3, {"b"}, ""}, {5, {"c"}, ""}, {7, {"d"}, ""}}));
  // Inside quotes a line end is text, but still counts as a line.
  EXPECT_EQ(read_all("\"one\rtwo\",x\rnext\r"),
            (std::vector<Expected>{{1, {"one\rtwo", "x"}, ""}, {3, {"next"}, ""}}));
}

TEST(CsvReader, TheDelimiterIsAParameter) {
  for (const char delimiter : {',', ';', '\t'}) {
    const std::string d(1, delimiter);
    // Covers a delimiter inside quotes, one at the end of a line and one at its start; the last
    // two each make an empty field.
    const std::string text = "a" + d + "\"b" + d + "c\"" + d + "\r\n" + d + "x\n";
    EXPECT_EQ(read_all(text, delimiter),
              (std::vector<Expected>{{1, {"a", "b" + d + "c", ""}, ""}, {2, {"", "x"}, ""}}))
        << "delimiter " << int{delimiter};
  }
  EXPECT_EQ(read_all("a,b;c\n", ';'), (std::vector<Expected>{{1, {"a,b", "c"}, ""}}));
  // With tabs between fields, a line of tabs is a record of empty fields.
  EXPECT_EQ(read_all("\t\n", '\t'), (std::vector<Expected>{{1, {"", ""}, ""}}));
}

TEST(CsvReader, MalformedRecordsSayWhyAndLeaveTheNextOnesAlone) {
  // Text after a closing quote is dropped up to the delimiter, so "tail" is lost but the 2 after
  // it is read. A quote inside an unquoted field stays in the field, as in ab"c.
  EXPECT_EQ(read_all("ok,1\n\"quoted\"tail,2\nab\"c,3\n\"a\"\"\" x,\"b\"\nok,4\n"),
            (std::vector<Expected>{
                {1, {"ok", "1"}, ""},
                {2, {"quoted", "2"}, "text after the closing quote of field 1"},
                {3, {"ab\"c", "3"}, "a quote inside the unquoted field 1"},
                {4, {"a\"", "b"}, "text after the closing quote of field 1"},
                {5, {"ok", "4"}, ""},
            }));
}

TEST(CsvReader, RecordsBeyondTheLimitsAreMalformedAndTheNextOnesRead) {
  // With "id," in front, this record has exactly the most bytes allowed.
  const std::string longest(kMostRecordBytes - 3, 'x');
  const std::string too_long = "\"" + std::string(kMostRecordBytes, 'y') + "\"";
  // Fields are one more than delimiters: 999 commas make the 1000 allowed, and the 1000 commas
  // below make 1001.
  const std::string most_fields(kMostRecordFields - 1, ',');
  const std::string too_many(kMostRecordFields, ',');
  const std::string text = "id," + longest + "\nid," + too_long + ",z\nid" + most_fields + "\nid" +
                           too_many + "\nlast\n";
  const std::vector<Expected> records = read_all(text);
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0].error, "");
  EXPECT_EQ(records[0].fields[1].size(), kMostRecordBytes - 3) << "a record of the most bytes";
  EXPECT_EQ(records[1].error, "the record is longer than 1 MiB (1048576 bytes)");
  // The field that crosses the limit is emptied, and the "z" after it is not stored, though both
  // keep their places.
  EXPECT_EQ(records[1].fields, (std::vector<std::string>{"id", "", ""})) << "what fitted is kept";
  EXPECT_EQ(records[2].error, "");
  EXPECT_EQ(records[2].fields.size(), kMostRecordFields);
  EXPECT_EQ(records[3].error, "the record has more than 1000 fields");
  // The field past the limit is counted for the error but gets no place in the record.
  EXPECT_EQ(records[3].fields.size(), kMostRecordFields);
  EXPECT_EQ(records[4], (Expected{5, {"last"}, ""}));
}

TEST(CsvReader, AQuoteNeverClosedStopsTheReading) {
  TextSource source("site,region\nfirst,A\n\"second,A\nthird,B\n");
  CsvReader reader(source);
  CsvRecord record;
  ASSERT_TRUE(reader.next(record));
  ASSERT_TRUE(reader.next(record));
  // Caught by hand, since the line and field carried by the exception are checked too. The line is
  // 3, where the quote opens, although the field runs on to the end of the text.
  try {
    reader.next(record);
    FAIL() << "no failure";
  } catch (const UnclosedQuote& quote) {
    EXPECT_EQ(quote.line, 3);
    EXPECT_EQ(quote.field, 1u);
  }
}

}  // namespace
}  // namespace floodfreq::batch
