// Unit tests of the delimiter found from a sites file's header.
#include "batch/input/delimiter.h"

#include <gtest/gtest.h>

#include <array>

namespace floodfreq::batch {
namespace {

constexpr std::array<std::string_view, 4> kKnown = {"site", "region", "drainage_area", "station"};

TEST(Delimiter, TheOneThatSplitsTheHeaderIntoKnownNames) {
  struct Case {
    std::string_view text;
    char delimiter;
  };
  const Case cases[] = {
      {"site,region,drainage_area\n1,A,2\n", ','},
      {"site;region;drainage_area\r\n1;A;2,5\r\n", ';'},
      {"site\tregion\tdrainage_area\n", '\t'},
      {"\xEF\xBB\xBF"
       "SITE ; Region ; Drainage_Area\r\n",
       ';'},
      {"\"site\";\"region\";\"drainage_area\"\n", ';'},
      // A semicolon inside a comma-separated name does not win.
      {"site,region,drainage_area,\"note;remark\"\n", ','},
      // Commas in the names of a semicolon header: the semicolons split more known names.
      {"site;region;drainage_area;\"x,y\"\n", ';'},
      {"nothing,known;here\n", ','},
      {"", ','},
      {"\n  \r\n\tsite;region\n", ';'},  // blank lines before the header
      {"site;region\rs;A\r", ';'},       // a CR alone ends the header
      {"site;key\tregion\n", ';'},       // one known name by either: the earlier
  };
  for (const Case& c : cases) {
    EXPECT_EQ(detect_delimiter(c.text, kKnown), c.delimiter) << c.text;
  }
}

}  // namespace
}  // namespace floodfreq::batch
