#include "batch/input/csv_reader.h"

#include <gtest/gtest.h>

#include "batch/common/batch_failure.h"

namespace floodfreq::batch {
namespace {

struct Expected {
  std::int64_t line;
  std::vector<std::string> fields;
  std::string error;
};

std::vector<Expected> read_all(std::string_view text) {
  CsvReader reader(text);
  CsvRecord record;
  std::vector<Expected> records;
  while (reader.next(record))
    records.push_back({record.line, record.fields, record.error});
  return records;
}

bool operator==(const Expected& a, const Expected& b) {
  return a.line == b.line && a.fields == b.fields && a.error == b.error;
}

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
      {"mid\rdle\n", {{1, {"mid\rdle"}, ""}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read_all(c.text), c.records) << c.text;
}

TEST(CsvReader, MalformedRecordsSayWhyAndLeaveTheNextOnesAlone) {
  EXPECT_EQ(read_all("ok,1\n\"quoted\"tail,2\nab\"c,3\n\"a\"\"\" x,\"b\"\nok,4\n"),
            (std::vector<Expected>{
                {1, {"ok", "1"}, ""},
                {2, {"quoted", "2"}, "text after the closing quote of field 1"},
                {3, {"ab\"c", "3"}, "a quote inside the unquoted field 1"},
                {4, {"a\"", "b"}, "text after the closing quote of field 1"},
                {5, {"ok", "4"}, ""},
            }));
}

TEST(CsvReader, AQuoteNeverClosedStopsTheReading) {
  CsvReader reader("site,region\nfirst,A\n\"second,A\nthird,B\n");
  CsvRecord record;
  ASSERT_TRUE(reader.next(record));
  ASSERT_TRUE(reader.next(record));
  try {
    reader.next(record);
    FAIL() << "no failure";
  } catch (const BatchFailure& failure) {
    EXPECT_EQ(failure.message, "line 3: the quoted field 1 is never closed");
  }
}

}  // namespace
}  // namespace floodfreq::batch
