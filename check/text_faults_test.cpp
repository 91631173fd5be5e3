// Unit tests of the decimal-comma scan of a data file's lines.
#include "check/text_faults.h"

#include <gtest/gtest.h>

namespace floodfreq::check {
namespace {

// Columns count from 1 and point at the first character of the value, not at its comma. In
// "0.681178 0,987110 ..." the first value fills columns 1 to 8 and a blank column 9, so the answer
// is 10. A tab counts as one column.
TEST(DecimalComma, AValueWithACommaInsideOnALineOfBlankSeparatedValues) {
  const struct {
    const char* line;
    // 0 stands for a line without a decimal comma, which is free to use because real columns start
    // at 1.
    std::size_t column;
  } cases[] = {
      {"2,275913E+00 6.349362E-01 3.043227E-01", 1},
      {"0.681178 0,987110 1.687094 2.026192", 10},
      {"0,681178 0,987110", 1},  // the whole line so written: the first
      {"'EC' 01483200 19,70 0.9268", 15},
      {"-2,5 3", 1},
      {"\t2,5D-1", 2},
      {"'A,B' 1.5", 0},           // a comma inside quotes is text
      {"1,2,3", 0},               // commas between values
      {"19.70,0.9268 62,8", 0},   // the line separates its values by commas
      {"'EC',1483200,19.70", 0},  // so does this one
      {"1, 2", 0},
      {"1.5,", 0},
      {"2,5E", 0},
      {"x,5", 0},
      {"", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decimal_comma_column(c.line), c.column) << c.line;
  }
}

TEST(DecimalComma, OneFindingForTheFileAtItsFirstValue) {
  FileText text;
  text.lines = {"A  46", "0.681178 0.987110", "1,5 2", "3 4,25"};
  FileFindings findings("f");
  check_text_faults(text, findings);
  // An assertion rather than an expectation: the next line takes element 0, which must exist.
  ASSERT_EQ(findings.all().size(), 1u);
  const Finding& finding = findings.all()[0];
  EXPECT_EQ(finding.code, "decimal-comma");
  EXPECT_EQ(finding.line, 3);
  EXPECT_EQ(finding.column, 1);
  EXPECT_NE(finding.message.find("'1,5' reads as the two values 1 and 5"), std::string::npos);
  EXPECT_NE(finding.message.find("2 lines hold such values"), std::string::npos);
}

TEST(ByteOrderMark, NamedAsSuch) {
  // Each literal is split after its mark because "A" is a hexadecimal digit and would otherwise be
  // read as part of the \x escape before it.
  for (const char* first : {"\xEF\xBB\xBF"
                            "A  46",
                            "\xFF\xFE"
                            "A",
                            "\xFE\xFF"
                            "A"}) {
    FileText text;
    text.lines = {first};
    FileFindings findings("f");
    check_text_faults(text, findings);
    ASSERT_EQ(findings.all().size(), 1u) << first;
    EXPECT_EQ(findings.all()[0].code, "byte-order-mark");
    EXPECT_NE(findings.all()[0].message.find("byte-order mark"), std::string::npos);
  }
  // The same first line without a mark gives no finding, so the text "A  46" itself is not what
  // the cases above report.
  FileText plain;
  plain.lines = {"A  46"};
  FileFindings none("f");
  check_text_faults(plain, none);
  EXPECT_TRUE(none.all().empty());
}

}  // namespace
}  // namespace floodfreq::check
