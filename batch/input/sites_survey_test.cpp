// Unit tests of the first pass over a sites file and of the sites input that
// it serves: UTF-8 checked over the whole file, sites counted, columns typed,
// the decimal mark of a semicolon file found, and the encoding decided.
#include "batch/input/sites_survey.h"

#include <gtest/gtest.h>

#include "batch/common/batch_failure.h"
#include "batch/input/sites_input.h"
#include "textio/test_support.h"

namespace floodfreq::batch {
namespace {

using api::ColumnType;
using api::DecimalMark;
using floodfreq::testing::ScratchDir;

// Checks the line found across block borders, at the end of the text and for a path that cannot be
// opened.
TEST(SitesSurvey, TheFirstLineThatIsNotUtf8) {
  const ScratchDir scratch;
  // Past the first block of the file, and a CR LF cut by its end.
  std::string text(65535, 'a');
  text += "\r\nb\r\n\xE9";
  EXPECT_EQ(first_line_not_utf8_of_file(scratch.write("late.csv", text)), 3);
  EXPECT_EQ(first_line_not_utf8_of_file(scratch.write("fine.csv", "caf\xC3\xA9\n")), 0);
  EXPECT_EQ(first_line_not_utf8_of_file(scratch.write("cut.csv", "a\ncaf\xC3")), 2);
  // A file that cannot be opened gives 0, the same as a valid one.
  EXPECT_EQ(first_line_not_utf8_of_file(scratch.file("missing.csv")), 0);
}

TEST(SitesSurvey, SitesCountedAndColumnsTyped) {
  const ScratchDir scratch;
  // The columns differ in what they must survive: forest has one number and two empty cells, HUC12
  // has digits with leading zeros, drainage_area mixes 14,5 with a plain 8 and an exponent, and x
  // and y are coordinates with a whole number among the decimals.
  const std::string path =
      scratch.write("sites.csv",
                    "OBJECTID;site;region;drainage_area;forest;HUC12;note;x;y\r\n"
                    "1;a;PR;14,5;45;020700080104;n/a;-76,61;39,29\r\n"
                    "2;b;PR;8;;020700040202;;-77,73;39,70\r\n"
                    "3;c;A;2,275913E+00;;120700040202;ok;1;2\r\n");
  const api::SiteColumns columns =
      std::get<api::SiteColumns>(api::find_site_columns(std::vector<std::string>{
          "OBJECTID", "site", "region", "drainage_area", "forest", "HUC12", "note", "x", "y"}));
  // No needs are passed, so the mark is unknown: both marks are typed in the one pass and the
  // evidence for choosing between them is gathered.
  const SitesSurvey survey = survey_sites_file(path, TextEncoding::Utf8, ';', columns);
  EXPECT_TRUE(survey.complete);
  EXPECT_EQ(survey.sites, 3u);
  EXPECT_TRUE(survey.decimals.commas);
  EXPECT_FALSE(survey.decimals.points);
  // The same evidence gives a comma with semicolons between fields but a point with commas between
  // them, where a comma cannot also be the decimal mark.
  EXPECT_EQ(survey.decimals.mark(';'), DecimalMark::Comma);
  EXPECT_EQ(survey.decimals.mark(','), DecimalMark::Point);
  // Empty cells leave forest an Integer column, and the 8 among decimals leaves drainage_area
  // Real. HUC12 stays Text, for read as numbers its codes would lose their leading zeros.
  EXPECT_EQ(survey.column_types(DecimalMark::Comma),
            (std::vector<ColumnType>{ColumnType::Integer, ColumnType::Text, ColumnType::Text,
                                     ColumnType::Real, ColumnType::Integer, ColumnType::Text,
                                     ColumnType::Text, ColumnType::Real, ColumnType::Real}));
  // Read with a decimal point, 14,5 is no number, and one such cell makes the whole column Text.
  EXPECT_EQ(survey.column_types(DecimalMark::Point)[3], ColumnType::Text);
  // With the mark known before the pass, the same types for that mark; no
  // evidence of the mark is gathered, and untyped, no types.
  for (const DecimalMark mark : {DecimalMark::Point, DecimalMark::Comma}) {
    const SitesSurvey known =
        survey_sites_file(path, TextEncoding::Utf8, ';', columns, {.mark = mark, .typing = true});
    EXPECT_EQ(known.sites, 3u);
    EXPECT_EQ(known.column_types(mark), survey.column_types(mark));
    EXPECT_FALSE(known.decimals.commas || known.decimals.points);
  }
  // Without typing no column gets an entry, so the list of types is empty, but the sites are still
  // counted.
  const SitesSurvey counted = survey_sites_file(path, TextEncoding::Utf8, ';', columns,
                                                {.mark = DecimalMark::Point, .typing = false});
  EXPECT_EQ(counted.sites, 3u);
  EXPECT_TRUE(counted.column_types(DecimalMark::Point).empty());
}

TEST(SitesSurvey, APointAmongCommasKeepsThePoint) {
  DecimalEvidence evidence;
  const api::SiteColumns columns = std::get<api::SiteColumns>(
      api::find_site_columns(std::vector<std::string>{"region", "drainage_area", "land_slope"}));
  // The cell 8,5 sets commas and 0.12 sets points. With both set, mark() falls back to the point
  // even for a semicolon file.
  evidence.add(CsvRecord{2, {"A", "8,5", "0.12"}, {}}, columns);
  EXPECT_EQ(evidence.mark(';'), DecimalMark::Point);
}

// The sites input: what it finds of a regular file read twice, and of one
// read once.
TEST(SitesInput, AWindows1252SpreadsheetWithDecimalCommas) {
  const ScratchDir scratch;
  // The literal is split after \xFC because a hex escape takes in every hex digit that follows,
  // and the c of "cke" is one.
  const std::string text =
      "Site;Region;Drainage_Area;Land_Slope\r\n"
      "Br\xFC"
      "cke 7;A;8;0,12\r\n"
      "Caf\xE9;A;8,5;0,1\r\n";
  SitesInputOptions options;
  options.path = scratch.write("export.csv", text);
  options.name = "export.csv";
  options.type_columns = true;
  options.count_sites = true;
  SitesInput input(options, -1);
  EXPECT_EQ(input.encoding().encoding, TextEncoding::Windows1252);
  EXPECT_EQ(input.encoding().reason, EncodingReason::NotUtf8);
  EXPECT_EQ(input.encoding().line, 2);
  EXPECT_TRUE(input.decimal_comma_found());
  EXPECT_FALSE(input.read_once());
  // The count leaves out the header, and the types follow from the decimal commas: 8 and 8,5 make
  // one Real column, 0,12 and 0,1 the other.
  EXPECT_EQ(input.site_count(), 2u);
  EXPECT_EQ(input.column_types(), (std::vector<ColumnType>{ColumnType::Text, ColumnType::Text,
                                                           ColumnType::Real, ColumnType::Real}));
  api::SiteRow row;
  ASSERT_TRUE(input.reader().next(row));
  // FC is U+00FC in Windows-1252, which is C3 BC in UTF-8, so the names reach the reader already
  // decoded.
  EXPECT_EQ(row.id,
            "Br\xC3\xBC"
            "cke 7");
  ASSERT_TRUE(row.ok());
  EXPECT_EQ(api::region_values(std::get<api::Site>(row.site))[1], 0.12f);
  ASSERT_TRUE(input.reader().next(row));
  EXPECT_EQ(row.id, "Caf\xC3\xA9");
  EXPECT_EQ(api::region_values(std::get<api::Site>(row.site))[0], 8.5f);
  EXPECT_FALSE(input.reader().next(row));
}

TEST(SitesInput, AFileReadOnceDecidesFromItsBeginning) {
  // Standard input stands in for a file read once: a pipe with the text.
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  const std::string text = "site;region;drainage_area;land_slope\nx;A;8;0,12\ny;A;9,5;0,1\n";
  // The short text fits in the pipe, so it can be written before anything reads it. The write end
  // is then closed, or the last read would wait for more instead of finding the end.
  ASSERT_EQ(::write(pipe_ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(pipe_ends[1]);
  SitesInputOptions options;
  options.path = "-";
  options.name = "standard input";
  options.type_columns = true;
  options.count_sites = true;
  SitesInput input(options, pipe_ends[0]);
  EXPECT_TRUE(input.read_once());
  // The first site settles the mark: its 8 shows nothing, but its 0,12 shows a decimal comma.
  EXPECT_TRUE(input.decimal_comma_found());
  // The count and the types were both asked for, but they need a pass over the whole file, which a
  // pipe cannot give twice.
  EXPECT_FALSE(input.site_count());
  EXPECT_TRUE(input.column_types().empty());
  api::SiteRow row;
  ASSERT_TRUE(input.reader().next(row));
  EXPECT_EQ(row.id, "x");  // the first site, read ahead, is read again
  ASSERT_TRUE(input.reader().next(row));
  // The mark settled on the first site holds for the later ones, so 9,5 is read as 9.5.
  EXPECT_EQ(api::region_values(std::get<api::Site>(row.site))[0], 9.5f);
  EXPECT_FALSE(input.reader().next(row));
  ::close(pipe_ends[0]);
}

TEST(SitesInput, ColumnsChosenAndAMappingToNoHeader) {
  const ScratchDir scratch;
  SitesInputOptions options;
  options.path =
      scratch.write("table.csv", "OBJECTID,Name,Region,DA_SQMI,FOREST\n1,a,PR,14.5,45\n");
  options.name = "table.csv";
  options.chosen = {{"site", "Name"}, {"drainage_area", "DA_SQMI"}};
  SitesInput input(options, -1);
  // Columns are numbered from 0 in the header's order: Name is 1 and DA_SQMI is 3, under headers
  // chosen by the options.
  EXPECT_EQ(input.columns().site, 1u);
  EXPECT_EQ(input.columns().characteristic[0], 3u);
  options.chosen = {{"drainage_area", "DA_SQM"}};
  try {
    // The header is read in the constructor, so a chosen header that is not there fails here,
    // before any site is asked for.
    SitesInput wrong(options, -1);
    ADD_FAILURE() << "no failure";
  } catch (const BatchFailure& failure) {
    EXPECT_EQ(failure.message,
              "table.csv, line 1: the header has no column \"DA_SQM\" (chosen for drainage_area); "
              "the nearest is \"DA_SQMI\"");
  }
}

}  // namespace
}  // namespace floodfreq::batch
