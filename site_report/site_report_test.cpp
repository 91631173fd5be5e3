// Unit tests of the site report: escaping, the pages of sites estimated by
// each method, and the report folder's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "api/characteristic_columns.h"
#include "api/data_folder.h"
#include "record/number_text.h"
#include "site_report/html_text.h"
#include "site_report/index_page.h"
#include "site_report/report_folder.h"
#include "site_report/site_page.h"
#include "textio/test_support.h"

namespace floodfreq::site_report {
namespace {

// Checks the text helpers on fixed strings, the pages by searching their HTML for fragments, and
// the report folder by reading its files back. The fixture loads the data in the source tree's
// examples folder and sets up a fixed run, so names, digests and dates are known beforehand. A
// test gets its estimate either from table cells, read as a row of the sites file would be, or
// from a request passed straight to the data folder. Expected discharges and intervals come from
// the estimate or the request itself, so these tests check the page and not the regression.
const std::string kSource = FLOODFREQ_SOURCE_DIR;

TEST(HtmlText, EscapesGroupsAndQuotes) {
  // The byte ff cannot occur in UTF-8 and becomes the replacement character, ef bf bd, while the
  // valid pair c3 a9 passes unchanged.
  const struct {
    std::string_view text, html;
  } escapes[] = {
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"a & \"b\" 'c'", "a &amp; &quot;b&quot; &apos;c&apos;"},
      {"bad \xff byte", "bad \xef\xbf\xbd byte"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
  };
  for (const auto& e : escapes)
    EXPECT_EQ(html(e.text), e.html) << e.text;
  EXPECT_EQ(css_string("Site 7, A-1"), "\"Site 7, A-1\"");
  // The space after each escape ends its hexadecimal digits. Without it, the quote followed by b
  // would be read as the single escape \22b.
  EXPECT_EQ(css_string("a\"b\\c;}</style>"), "\"a\\22 b\\5c c\\3b \\7d \\3c \\2f style\\3e \"");
  // Only the digits before the decimal point are grouped; a sign, decimals and words such as NaN
  // stay as they are.
  const struct {
    std::string_view number, grouped;
  } groups[] = {{"627", "627"},          {"1000", "1,000"},     {"123456", "123,456"},
                {"1234.5", "1,234.5"},   {"-12000", "-12,000"}, {"NaN", "NaN"},
                {"Infinity", "Infinity"}};
  for (const auto& g : groups)
    EXPECT_EQ(grouped(g.number), g.grouped) << g.number;
}

TEST(ReportRun, DatesAndCommandLines) {
  EXPECT_EQ(date_text(0), "1970-01-01 00:00 UTC");
  // This is 31 minutes and 1 second past midnight: the seconds are dropped from the text.
  EXPECT_EQ(date_text(1798245061), "2026-12-26 00:31 UTC");
  // A space, a quote and an empty argument each force quoting, while the first two arguments pass
  // as they are.
  EXPECT_EQ(command_line_text({"floodfreq-batch", "--report", "out dir", "it's.csv", ""}),
            "floodfreq-batch --report 'out dir' 'it'\\''s.csv' ''");
}

// A table of sites with every column the sample regions read, and a note.
const std::vector<std::string> kNames = {
    "site",   "region",          "drainage_area", "land_slope", "limestone", "basin_relief",
    "forest", "impervious_area", "d_soils",       "a_soils",    "station",   "note"};

// Each test gets a fixture of its own, with the data loaded afresh and the same run. The digests
// are 64 repeated letters, easy to look for in a page.
class SitePages : public ::testing::Test {
 protected:
  // `std::get` throws when the load gave anything but a folder, so a test stops here if the
  // example data cannot be loaded.
  SitePages() : folder_(std::get<api::DataFolder>(api::DataFolder::load(kSource + "/examples"))) {
    run_.columns = std::get<api::SiteColumns>(api::find_site_columns(kNames));
    run_.provenance = {"floodfreq-batch",
                       "9.8.7",
                       {{"examples/mdregdat.txt", std::string(64, 'a')},
                        {"examples/velkarratnew.dat", std::string(64, 'b')}}};
    run_.sample_data = true;
    run_.command_line = "floodfreq-batch --report out sites.csv";
    run_.date = "2026-12-26 01:00 UTC";
  }

  // The row of `cells` (in kNames' order) and its estimate.
  api::Estimate estimate(const std::vector<std::string>& cells, api::SiteRow& row) {
    // The 2 is the row's line, which later shows up in the page name x_y-line2.html. `row` is
    // filled for the caller because `site_page` needs it next to the estimate.
    api::take_row_cells(run_.columns, cells, 2, row);
    api::read_site_row(run_.columns, row, true);
    EXPECT_TRUE(row.ok()) << row.id;
    const api::SiteAnswer answer = folder_.estimate(std::get<api::Site>(row.site));
    // An expectation only records the failure; the `std::get` that follows throws if the answer is
    // not an estimate.
    EXPECT_TRUE(std::holds_alternative<api::Estimate>(answer)) << row.id;
    return std::get<api::Estimate>(answer);
  }

  // A page kept for looking at when FLOODFREQ_KEEP_REPORT_PAGES names a folder.
  static void keep(std::string_view name, const std::string& page) {
    // Does nothing unless the variable is set. The folder must exist already, since opening a file
    // for writing creates no folders.
    if (const char* folder = std::getenv("FLOODFREQ_KEEP_REPORT_PAGES")) {
      std::ofstream(std::filesystem::path(folder) / (std::string(name) + ".html")) << page;
    }
  }

  api::DataFolder folder_;
  ReportRun run_;
};

// A plain substring search, so a fragment must match the page's markup to the letter, entities
// included.
bool holds(const std::string& page, std::string_view text) {
  return page.find(text) != std::string::npos;
}

TEST_F(SitePages, APlainSiteShowsItsInputsNumbersAndProvenance) {
  api::SiteRow row;
  // The identifier holds <, & and quotes and the note an apostrophe, so this one page covers
  // escaping in the heading, the other columns and the print header. `this->` is needed because
  // the variable being declared already hides the method of the same name.
  const api::Estimate estimate = this->estimate(
      {"Farm <crossing> & \"T\"", "PR", "14.5", "", "", "", "45", "", "", "", "", "o'k"}, row);
  const std::string page = site_page(run_, row, estimate);
  keep("plain", page);
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"en\">"));
  EXPECT_TRUE(holds(page, "<h1>Site Farm &lt;crossing&gt; &amp; &quot;T&quot;</h1>"));
  EXPECT_FALSE(holds(page, "<crossing>"));
  EXPECT_TRUE(holds(page, "Region PR, Piedmont Rural"));
  EXPECT_TRUE(holds(page, "<code>note</code> o&apos;k"));
  EXPECT_TRUE(holds(page, "not for design"));
  EXPECT_TRUE(holds(page, std::string(64, 'a')));
  EXPECT_TRUE(holds(page, "floodfreq-batch --report out sites.csv"));
  EXPECT_TRUE(
      holds(page, "@top-left { content: \"Site Farm \\3c crossing\\3e  \\26  \\22 T\\22 \""));
  EXPECT_TRUE(holds(page, "No warnings."));
  EXPECT_FALSE(holds(page, "<script")) << "a site page needs no script";
  EXPECT_FALSE(holds(page, "<?xml")) << "the plot is an element of the page";
  // Every row's discharge and 90 percent interval, as the records write them.
  for (const EstimateRow& r : estimate.rows) {
    record::NumberText a, b, q;
    const std::string interval = grouped(record::number_text(r.lower[2], 0, a)) + "\u2013" +
                                 grouped(record::number_text(r.upper[2], 0, b));
    // The > and </td> around the number pin down the whole cell; a bare 627 would also be found
    // inside 1,627.
    EXPECT_TRUE(holds(page, ">" + grouped(record::number_text(r.discharge, 0, q)) + "</td>"));
    EXPECT_TRUE(holds(page, ">" + interval + "</td>")) << interval;
  }
  EXPECT_EQ(warning_count(estimate), 0u);
}

TEST_F(SitePages, AnAdjustedSiteShowsTheRowsWithoutTheAdjustment) {
  api::SiteRow row;
  const api::Estimate estimate =
      this->estimate({"Bridge 7", "A", "8", "0.12", "", "", "", "", "", "", "01606350", ""}, row);
  // Ends the test when no adjustment was made, because `unadjusted` is followed further down.
  ASSERT_EQ(estimate.proximity.status, ProximityStatus::Adjusted);
  const std::string page = site_page(run_, row, estimate);
  keep("adjusted", page);
  EXPECT_TRUE(holds(page, "Without adjustment (cfs)"));
  EXPECT_TRUE(holds(page, "Estimates adjusted for proximity to station 01606350"));
  EXPECT_TRUE(holds(page, "<td>Adjusted</td>"));
  record::NumberText q;
  EXPECT_TRUE(holds(
      page,
      ">" + grouped(record::number_text((*estimate.unadjusted)[8].discharge, 0, q)) + "</td>"));
  EXPECT_TRUE(holds(page, "Without the station&apos;s adjustment")) << "the plot's dashed curve";
}

TEST_F(SitePages, ASiteOutOfRangeIsMarkedAndItsWarningsWorded) {
  api::SiteRow row;
  // Two separate causes, an area outside the observed range and a station missing from the ratio
  // file, hence at least two warnings.
  const api::Estimate estimate =
      this->estimate({"Big", "A", "2000", "0.1", "", "", "", "", "", "", "99999999", ""}, row);
  const std::string page = site_page(run_, row, estimate);
  keep("warnings", page);
  EXPECT_TRUE(holds(page, "<tr class=\"out\"><td>Drainage area</td>"));
  EXPECT_TRUE(holds(page, "out of range</span>"));
  EXPECT_TRUE(holds(page, "Drainage area, 2000 square miles, lies outside the range"));
  EXPECT_TRUE(holds(page, "Station 99999999 is not in the station-ratio file"));
  EXPECT_GE(warning_count(estimate), 2u);
}

TEST_F(SitePages, AWeightedSiteAndABasinAcrossRegions) {
  // The single gaged value, 2500.0 at 100 years, must come back in the table as 2,500.
  const api::PeriodValue q100[] = {{100.0, 2500.0}};
  const api::NamedValue forest[] = {{"forest", 45}};
  api::SiteRow row;
  // The request does not come from a table, so the row has an identifier but no input cells. The
  // page is still built, with the values of its inputs left empty.
  row.id = "Gaged";
  const api::SiteAnswer weighted =
      folder_.estimate(api::SiteRequest{.region = "PR",
                                        .drainage_area = 14.5,
                                        .characteristics = forest,
                                        .gaged = {.discharge = q100, .years = 30.0}});
  ASSERT_TRUE(std::holds_alternative<api::Estimate>(weighted));
  const std::string page = site_page(run_, row, std::get<api::Estimate>(weighted));
  keep("weighted", page);
  EXPECT_TRUE(holds(page, "<td>Weighted</td>"));
  EXPECT_TRUE(holds(page, "Gaged (cfs)"));
  EXPECT_TRUE(holds(page, ">2,500</td>"));
  EXPECT_TRUE(holds(page, "Gaged (at-site) discharge")) << "the plot's gaged point";

  // The basin is 70 percent PR and 30 percent WC. The characteristics are given once for the whole
  // request, and each region's code must then head a discharge column of its own.
  const api::NamedValue basin[] = {{"forest", 45}, {"impervious_area", 4}, {"d_soils", 15}};
  row.id = "Basin";
  const api::SiteAnswer answer = folder_.estimate(
      api::SiteRequest{.region = "PR=70+WC=30", .drainage_area = 14.5, .characteristics = basin});
  ASSERT_TRUE(std::holds_alternative<api::Estimate>(answer));
  const std::string basin_page = site_page(run_, row, std::get<api::Estimate>(answer));
  keep("basin", basin_page);
  EXPECT_TRUE(holds(basin_page, "Regions PR 70% (Piedmont Rural) + WC 30%"));
  EXPECT_TRUE(holds(basin_page, ">PR (cfs)</th>"));
  EXPECT_TRUE(holds(basin_page, ">WC (cfs)</th>"));
  EXPECT_TRUE(holds(basin_page, "<b>WC:</b>"));
}

TEST_F(SitePages, FurtherLevelsGetTheirColumns) {
  // Further levels depend on an optional library, so a build without it skips this test instead of
  // failing.
  if (!api::interval_levels_available()) GTEST_SKIP() << "built without the Student's t library";
  const double percents[] = {80.0};
  const auto levels = folder_.interval_levels(percents);
  ASSERT_TRUE(std::holds_alternative<api::IntervalLevels>(levels));
  const api::NamedValue forest[] = {{"forest", 45}};
  api::SiteRow row;
  row.id = "Levels";
  const api::SiteAnswer answer =
      folder_.estimate(api::SiteRequest{.region = "PR",
                                        .drainage_area = 14.5,
                                        .characteristics = forest,
                                        .levels = &std::get<api::IntervalLevels>(levels)});
  const api::Estimate& estimate = std::get<api::Estimate>(answer);
  const std::string page = site_page(run_, row, estimate);
  // The level is given as 80.0 but its heading is the shortest text of the number, 80%.
  EXPECT_TRUE(holds(page, ">80%</th>"));
  record::NumberText a, b;
  EXPECT_TRUE(
      holds(page, ">" + grouped(record::number_text(estimate.levels[0].lower[8], 0, a)) + "\u2013" +
                      grouped(record::number_text(estimate.levels[0].upper[8], 0, b)) + "</td>"));
}

TEST_F(SitePages, TheFolderNamesPagesAsThePlotsAndWritesTheIndexLast) {
  floodfreq::testing::ScratchDir dir;
  ReportFolder report(dir.file("out"), run_);
  api::SiteRow a, b, c;
  const api::Estimate first =
      estimate({"x/y", "PR", "14.5", "", "", "", "45", "", "", "", "", ""}, a);
  const api::Estimate second =
      estimate({"x y", "PR", "20", "", "", "", "45", "", "", "", "", ""}, b);
  // The slash and the space both turn into an underscore, so the two identifiers want the same
  // file name. The first to arrive keeps it and the second gets its line number added.
  EXPECT_EQ(report.add(a, first).name, "x_y.html");
  EXPECT_EQ(report.add(b, second).name, "x_y-line2.html");
  c.id = "bad";
  // This row never went through the table reader, so its identifier and line are set by hand; a
  // failed site needs no inputs for the index.
  c.line = 9;
  report.add_failure(c, "region is empty");
  // Looked up once all three sites are in but before `finish`, which is what creates the file.
  EXPECT_FALSE(std::filesystem::exists(dir.file("out/index.html"))) << "the index comes last";
  EXPECT_EQ(report.finish(), 0);
  const std::string index = dir.read("out/index.html");
  EXPECT_TRUE(holds(index, "<a href=\"sites/x_y.html\">x/y</a>"));
  EXPECT_TRUE(holds(index, "<a href=\"sites/x_y-line2.html\">"));
  EXPECT_TRUE(holds(index, "Not estimated:</span> region is empty"));
  EXPECT_TRUE(holds(index, "<script>")) << "sorting by a click";
  // Building the page again from the same run, row and estimate must give exactly the bytes on
  // disk.
  EXPECT_EQ(dir.read("out/sites/x_y.html"), site_page(run_, a, first));

  // Here the report's folder already holds an index.html that is named as kept, so the constructor
  // must throw. The last expectation shows that the file's text was left alone.
  const std::string kept = dir.write("index.html", "the sites");
  try {
    ReportFolder refused(dir.path().string(), run_, {kept});
    ADD_FAILURE() << "the index would replace a kept file";
  } catch (const FolderFailure& failure) {
    EXPECT_TRUE(holds(failure.message, "give the report a folder of its own")) << failure.message;
  }
  EXPECT_EQ(dir.read("index.html"), "the sites");
}

}  // namespace
}  // namespace floodfreq::site_report
