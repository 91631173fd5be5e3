// A row of a table of sites: its cells taken by the table's columns, then its
// site read by the sites file's rules.
#include "api/site_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textio/trim.h"

namespace floodfreq::api {
namespace {

// Takes rows against a header built by columns_of, then reads sites from them, checking both the
// cells kept and the outcome of the read. The first test compares the copying and moving overloads
// of take_row_cells; the second takes two rows in turn into one SiteRow, so the later read must
// replace the earlier result.
SiteColumns columns_of(std::vector<std::string> names) {
  return std::get<SiteColumns>(find_site_columns(names));
}

TEST(SiteRow, CellsTakenByCopyOrByMoveMakeTheSameRow) {
  const SiteColumns columns =
      columns_of({"Station", "site", "drainage_area", "REGION", "land_slope", "note"});
  const struct {
    std::vector<std::string> cells;
    std::vector<std::string> inputs;
  } cases[] = {
      {{" 01606350 ", "Bridge 7", "8", " a ", "0.12", "x"},
       {" 01606350 ", "Bridge 7", "8", " a ", "0.12", "x"}},
      {{"", "short", "8"}, {"", "short", "8", "", "", ""}},
      {{"1", "long", "8", "A", "0.1", "n", "extra"}, {"1", "long", "8", "A", "0.1", "n"}},
  };
  // The cases cover a full row, one of three cells padded to the six columns, and one of seven
  // whose last cell is dropped.
  for (const auto& c : cases) {
    SiteRow copied;
    take_row_cells(columns, c.cells, 5, copied);
    SiteRow moved;
    // Recognisable old cells, so that the last check can tell they were handed back through
    // `cells`.
    moved.inputs = {"old", "cells"};
    std::vector<std::string> cells = c.cells;
    take_row_cells(columns, std::move(cells), 5, moved);
    for (const SiteRow* row : {&copied, &moved}) {
      EXPECT_EQ(row->inputs, c.inputs);
      // Indexes follow the header order: site is second, REGION fourth and Station first, matched
      // despite their capitals.
      EXPECT_EQ(row->id, c.inputs[1]);
      EXPECT_EQ(row->region_text, std::string(trim_blanks(c.inputs[3])));
      EXPECT_EQ(row->station_text, std::string(trim_blanks(c.inputs[0])));
      EXPECT_EQ(row->line, 5);
    }
    EXPECT_EQ(cells, (std::vector<std::string>{"old", "cells"})) << "the row's former cells";
  }
}

TEST(SiteRow, TheSiteIsReadFromTheCellsOfItsColumns) {
  const SiteColumns columns =
      columns_of({"station", "site", "drainage_area", "region", "land_slope", "forest"});
  SiteRow row;
  take_row_cells(columns, std::vector<std::string>{"01606350", "b", "8", "a", "0.12", "n/a"}, 2,
                 row);
  read_site_row(columns, row);
  ASSERT_TRUE(row.ok());
  EXPECT_EQ(row.region(), find_region(region_code("A ")));
  // Region A accepts "n/a" under forest; the PR row below fails on "x" there.
  EXPECT_EQ(region_values(std::get<Site>(row.site)), (Characteristics{8.0f, 0.12f, 0.0f}));
  EXPECT_EQ(std::get<Site>(row.site).station, 1606350);

  take_row_cells(columns, std::vector<std::string>{"", "c", "8", "pr", "0.1", "x"}, 3, row);
  read_site_row(columns, row);
  ASSERT_FALSE(row.ok());
  const SiteFailure& failure = std::get<SiteFailure>(row.site);
  EXPECT_EQ(failure.problem, SiteProblem::NotANumber);
  EXPECT_EQ(failure.characteristic->column, "forest");
  // The region stays known although a later cell failed.
  EXPECT_EQ(row.region(), find_region(region_code("PR")));
}

}  // namespace
}  // namespace floodfreq::api
