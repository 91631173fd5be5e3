// Unit tests of the text and JSON forms of the findings.
#include "check/finding_output.h"

#include <gtest/gtest.h>

#include "check/wording.h"

namespace floodfreq::check {
namespace {

// Pins the exact bytes of both output forms. One test builds a result by hand, with a finding
// about a whole file, a whole line and a single column, and compares the lines made from it; the
// other gives quotes, backslashes, control bytes and UTF-8 to the functions that escape text.
TEST(FindingOutput, TextLinesNameTheFileLineAndColumnAsFarAsKnown) {
  CheckResult result;
  result.findings = {{"d/mdregdat.txt", 0, 0, Severity::Error, "unreadable", "gone"},
                     {"d/velkarratnew.dat", 7, 0, Severity::Warning, "ratio-one", "one"},
                     {"d/velkarratnew.dat", 9, 12, Severity::Error, "not-a-number", "x"}};
  // The tally line is made from these counts, so they are set to match the findings by hand.
  result.errors = 2;
  result.warnings = 1;
  EXPECT_EQ(text_lines(result),
            (std::vector<std::string>{"d/mdregdat.txt: error: gone [unreadable]\n",
                                      "d/velkarratnew.dat:7: warning: one [ratio-one]\n",
                                      "d/velkarratnew.dat:9:12: error: x [not-a-number]\n",
                                      "2 errors, 1 warning\n"}));
  // Index 0 is the opening bracket, so index 3 is the last of the three findings and ends without
  // a comma.
  EXPECT_EQ(json_lines(result)[3],
            "  {\"file\": \"d/velkarratnew.dat\", \"line\": 9, \"column\": 12, \"severity\": "
            "\"error\", \"code\": \"not-a-number\", \"message\": \"x\"}\n");
  EXPECT_EQ(json_lines(CheckResult{}), (std::vector<std::string>{"[]\n"}));
}

TEST(FindingOutput, FileBytesNeverReachTheOutputRaw) {
  EXPECT_EQ(json_string("a\"b\\c\td\x01"), "\"a\\\"b\\\\c\\u0009d\\u0001\"");
  EXPECT_EQ(json_string("caf\xc3\xa9"), "\"caf\xc3\xa9\"");  // a path in UTF-8 stays
  // The length 5 keeps the NUL and what follows it; the literal alone would give a string of just
  // "P".
  EXPECT_EQ(check::quoted(std::string("P\0\x9b\\'", 5)), "'P\\x00\\x9B\\x5C''");
}

}  // namespace
}  // namespace floodfreq::check
