// Unit tests of the findings' output: whole-file findings and bytes of the files never raw.
#include "check/finding_output.h"

#include <gtest/gtest.h>

#include "check/wording.h"

namespace floodfreq::check {
namespace {

TEST(FindingOutput, TextLinesNameTheFileAloneForTheWholeFile) {
  CheckResult result;
  result.findings = {{"d/mdregdat.txt", 0, Severity::Error, "unreadable", "gone"},
                     {"d/velkarratnew.dat", 7, Severity::Warning, "ratio-one", "one"}};
  result.errors = 1;
  result.warnings = 1;
  EXPECT_EQ(text_lines(result),
            (std::vector<std::string>{"d/mdregdat.txt: error: gone [unreadable]\n",
                                      "d/velkarratnew.dat:7: warning: one [ratio-one]\n",
                                      "1 error, 1 warning\n"}));
  EXPECT_EQ(json_lines(CheckResult{}), (std::vector<std::string>{"[]\n"}));
}

TEST(FindingOutput, FileBytesNeverReachTheOutputRaw) {
  EXPECT_EQ(json_string("a\"b\\c\td\x01"), "\"a\\\"b\\\\c\\u0009d\\u0001\"");
  EXPECT_EQ(json_string("caf\xc3\xa9"), "\"caf\xc3\xa9\"");  // a path in UTF-8 stays
  EXPECT_EQ(check::quoted(std::string("P\0\x9b\\'", 5)), "'P\\x00\\x9B\\x5C''");
}

}  // namespace
}  // namespace floodfreq::check
