// The CSV and JSON records of a run: the site's cells as typed, then its
// results, as every output writes them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <sstream>

#include "record/csv_records.h"
#include "record/fields.h"
#include "record/json_records.h"
#include "record/test_records.h"

namespace floodfreq::record {
namespace {

using testing::refused_site;
using testing::sample_estimate;
using testing::sample_site;
using testing::SampleRun;
using testing::write_all;

// The characters that force quotes are the comma, the quote, CR and LF, and so does a blank at the
// start. A quote inside is doubled, while an empty text and a blank between words stay bare.
TEST(CsvField, QuotesOnlyWhatNeedsIt) {
  const struct {
    std::string_view text;
    const char* field;
  } cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {" padded", "\" padded\""},
      {"inner blank", "inner blank"},
  };
  for (const auto& c : cases) {
    std::string out;
    append_csv_field(out, c.text);
    EXPECT_EQ(out, c.field);
  }
}

// The run has three sites: one estimated, one refused and one estimated whose plot failed. The
// test compares whole lines, so a field added, dropped or moved in the writer shows up here.
TEST(CsvRecords, InputsAsTypedThenLineAndResults) {
  const SampleRun run;
  CsvRecordWriter writer(run.columns);
  const std::string out = write_all(writer, sample_estimate());
  std::vector<std::string> lines;
  // The split is at CR LF only, so a lone LF would stay inside its line and break the comparison.
  // Text left without a CR LF at the end stops the test.
  for (std::size_t at = 0; at < out.size();) {
    const std::size_t end = out.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    lines.push_back(out.substr(at, end - at));
    at = end + 2;
  }
  // The header, 11 return periods of the first site, one error record and 11 return periods of the
  // last site: 24 lines.
  ASSERT_EQ(lines.size(), 1u + 11u + 1u + 11u);
  EXPECT_EQ(lines[0],
            "Site,region,drainage_area,land_slope,station,lat,lon,reach code,forest,line,"
            "return_period,discharge,sep_percent,sep_log,equivalent_years,lower_50,upper_50,"
            "lower_67,upper_67,lower_90,upper_90,lower_95,upper_95,proximity,warnings,error,"
            "sample_data,part,method");
  // The cells come out as typed: the station keeps its leading zero and the region its lower case.
  // The last value, 7, is the line number, not a cell of the table.
  const std::string inputs =
      "\"Main St, \"\"old\"\" bridge\",a,0.5,0.3,01589000,39.5,-77.25,0207001,45,7";
  // The fields from discharge to upper_95. The last bound shows that a large value is written in
  // full, not as asterisks.
  const std::string numbers = ",523,8.9,0.0385,39.66,260,293,253,301,238,321,231,10000000";
  // Semicolons separate the codes, while the colon in negative_leverage:2 belongs to one code and
  // sets off its detail.
  const std::string warnings =
      "beyond_observed_data;negative_leverage:2;drainage_area_out_of_range;"
      "land_slope_out_of_range";
  EXPECT_EQ(lines[1],
            inputs + ",1.25" + numbers + ",adjusted," + warnings + ",,false,combined,adjusted");
  EXPECT_EQ(lines[11],
            inputs + ",500.00" + numbers + ",adjusted," + warnings + ",,false,combined,adjusted");
  // The refused site has 15 empty fields between its line number and its error: five from
  // return_period to equivalent_years, eight bounds, then proximity and warnings. That takes 16
  // commas. Part and method after sample_data are empty too.
  EXPECT_EQ(lines[12], "x,zz,1,,,91,0,r,,9" + std::string(16, ',') +
                           "\"unknown region \"\"zz\"\", say\",false,,");
  // The site whose plot failed (its identifier is not a cell of its own),
  // estimated from the sample data.
  EXPECT_EQ(lines[13], inputs + ",1.25" + numbers + ",adjusted," + warnings +
                           ";plot_failed,,true,combined,adjusted");
}

// Parsing the output proves that it is valid JSON; the checks at the end then cover the line
// layout, which parsing ignores.
TEST(JsonRecords, OneDocumentOfProvenanceAndSiteObjects) {
  const SampleRun run;
  api::Estimate estimates = sample_estimate();
  // JSON has no infinity, so this bound must come out as null. Index 3 of the bounds is the 95
  // percent interval, the fourth of the fixed ones, and is looked up below as estimates[3], "95",
  // second element.
  estimates.rows[3].upper[3] = std::numeric_limits<float>::infinity();
  JsonRecordWriter writer(run.description(), JsonRecordWriter::Document);
  const std::string out = write_all(writer, estimates);

  const nlohmann::json document = nlohmann::json::parse(out);
  EXPECT_EQ(document["program"],
            nlohmann::json::parse(R"({"name":"floodfreq-batch","version":"9.8.7"})"));
  EXPECT_EQ(document["data"][1]["path"], "d/velkarratnew.dat");
  EXPECT_EQ(document["data"][1]["sha256"], std::string(64, 'b'));
  EXPECT_EQ(document["sample_data"], false);
  const nlohmann::json& sites = document["sites"];
  ASSERT_EQ(sites.size(), 3u);
  const nlohmann::json& first = sites[0];
  EXPECT_EQ(first["site"], "Main St, \"old\" bridge");
  EXPECT_EQ(first["line"], 7);
  // This is the region's code, "A", although the cell was typed "a", as the CSV lines show.
  EXPECT_EQ(first["region"], "A");
  EXPECT_EQ(first["inputs"]["Site"], "Main St, \"old\" bridge");
  // Input cells are strings even when they look like numbers, or the leading zero would be lost.
  EXPECT_EQ(first["inputs"]["reach code"], "0207001");
  EXPECT_EQ(first["inputs"]["station"], "01589000");
  EXPECT_EQ(first["inputs"].size(), 9u);
  EXPECT_EQ(first["station"], "01589000");
  EXPECT_EQ(first["proximity"], "adjusted");
  EXPECT_EQ(first["warnings"],
            nlohmann::json({"beyond_observed_data", "negative_leverage:2",
                            "drainage_area_out_of_range", "land_slope_out_of_range"}));
  EXPECT_TRUE(first["error"].is_null());
  EXPECT_EQ(first["sample_data"], false);
  ASSERT_EQ(first["estimates"].size(), 11u);
  EXPECT_EQ(first["estimates"][0], nlohmann::json::parse(R"({
      "return_period": 1.25, "discharge": 523, "sep_percent": 8.9, "sep_log": 0.0385,
      "equivalent_years": 39.66,
      "intervals": {"50": [260, 293], "67": [253, 301], "90": [238, 321], "95": [231, 10000000]},
      "method": "adjusted"})"));
  // The comparison above would also accept 523.0, since the library compares numbers by value.
  // This check makes sure that a number without decimals is written as an integer.
  EXPECT_TRUE(first["estimates"][0]["discharge"].is_number_integer());
  EXPECT_TRUE(first["estimates"][3]["intervals"]["95"][1].is_null());
  // A refused site keeps the same members as an estimated one, with null or an empty array where
  // there is nothing to tell. Its region is the cell as written, because "zz" names none.
  EXPECT_EQ(sites[1], nlohmann::json::parse(R"({"site":"x","line":9,"region":"zz",
      "inputs":{"Site":"x","region":"zz","drainage_area":"1","land_slope":"","station":"",
                "lat":"91","lon":"0","reach code":"r","forest":""},
      "station":null,"proximity":null,"warnings":[],"error":"unknown region \"zz\", say",
      "sample_data":false,"estimates":[]})"));
  // The invalid byte in the name was replaced. Left as it was, it would have made the parse above
  // fail.
  EXPECT_EQ(sites[2]["site"], "bad \ufffd byte");
  EXPECT_EQ(sites[2]["sample_data"], true);
  EXPECT_TRUE(sites[2]["station"].is_null());
  // One site object a line.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 5);
  EXPECT_EQ(out.substr(out.size() - 4), "\n]}\n");
}

// The lines of `out`, without their CR LF ends.
std::vector<std::string> csv_lines(const std::string& out) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < out.size();) {
    const std::size_t end = out.find("\r\n", at);
    // Text after the last CR LF is left out of the result, so the callers' check of the number of
    // lines matters.
    if (end == std::string::npos) break;
    lines.push_back(out.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST(CsvRecords, ABasinsOwnRecordsThenEachRegionsWithFurtherLevelsAndGagedValues) {
  const SampleRun run;
  const api::SiteColumns columns =
      testing::columns_of({"site", "region", "drainage_area", "land_slope", "limestone",
                           "basin_relief", "gaged_q100", "gaged_years"});
  // A level beyond the four fixed ones adds its own pair of columns, lower_84 and upper_84, right
  // after upper_95.
  const double levels[] = {84.0};
  CsvRecordWriter writer(columns, levels);
  api::SiteRow row = sample_site();
  // One cell for each of the eight columns above, in their order.
  row.inputs = {"s", "A=60+B=40", "0.5", "0.3", "1", "2", "5230", "42"};
  const api::Estimate basin = testing::sample_basin();
  std::string out;
  writer.begin(out);
  // The outcome refers to the row and points to the estimate without owning them, so both have to
  // live through the call.
  writer.site(out, {row, &basin});
  api::SiteRow refused = refused_site();
  refused.inputs = {"x", "zz", "1", "", "", "", "", ""};
  writer.site(out, {refused, nullptr, "no"});
  const std::vector<std::string> lines = csv_lines(out);
  ASSERT_EQ(lines.size(), 1u + 3u * 11u + 1u);
  EXPECT_EQ(lines[0],
            "site,region,drainage_area,land_slope,limestone,basin_relief,gaged_q100,gaged_years,"
            "line,return_period,discharge,sep_percent,sep_log,equivalent_years,lower_50,upper_50,"
            "lower_67,upper_67,lower_90,upper_90,lower_95,upper_95,lower_84,upper_84,proximity,"
            "warnings,error,part,method,regression_discharge,gaged_discharge");
  const std::string inputs = "s,A=60+B=40,0.5,0.3,1,2,5230,42,7";
  const std::string numbers = ",523,8.9,0.0385,39.66,260,293,253,301,238,321,231,10000000,250,1101";
  // The basin's own rows: the regions' outcomes differ; the warnings of each
  // region after its code.
  const std::string basin_warnings =
      "A:beyond_observed_data;A:negative_leverage:2;A:drainage_area_out_of_range;"
      "A:land_slope_out_of_range;B:beyond_observed_data";
  EXPECT_EQ(lines[1],
            inputs + ",1.25" + numbers + ",mixed," + basin_warnings + ",,combined,adjusted,,");
  EXPECT_EQ(lines[9], inputs + ",500.00" + numbers + ",mixed," + basin_warnings +
                          ",,combined,weighted,2270,5230");
  // Then each region's own, with its own outcome and warnings.
  EXPECT_EQ(lines[12], inputs + ",1.25" + numbers +
                           ",adjusted,beyond_observed_data;negative_leverage:2;"
                           "drainage_area_out_of_range;land_slope_out_of_range,,A,adjusted,,");
  // Region B's discharge is 262 where the basin and A have 523, which shows that its rows come
  // from its own estimate. Its warning has no "B:" before it, since the part field already names
  // the region.
  EXPECT_EQ(lines[23], inputs +
                           ",1.25,262,8.9,0.0385,39.66,260,293,253,301,238,321,231,10000000,"
                           "250,1101,unknown_station,beyond_observed_data,,B,regression,,");
  // An error record: empty but for the error, as many fields as the header.
  EXPECT_EQ(lines[34], "x,zz,1,,,,,,9" + std::string(18, ',') + "no,,,,");
}

TEST(JsonRecords, ABasinHasEachRegionsEstimatesUnderRegions) {
  const SampleRun run;
  // 50 is also one of the fixed levels, so this run has two intervals of 50 percent that must not
  // share a name.
  const double levels[] = {84.0, 50.0};
  const RunDescription description{run.columns, run.provenance, levels};
  JsonRecordWriter writer(description, JsonRecordWriter::Lines);
  api::Estimate basin = testing::sample_basin();
  // The run's levels have to match those of each estimate in number and order, so the 50 percent
  // bounds are added to the basin and to both of its parts, after their 84 percent ones.
  for (api::Estimate* estimate : {&basin, &basin.parts[0].estimate, &basin.parts[1].estimate}) {
    api::LevelBounds fifty{.percent = 50.0};
    fifty.lower.fill(261.0f);
    fifty.upper.fill(292.0f);
    estimate->levels.push_back(fifty);
  }
  std::string out;
  const api::SiteRow row = sample_site();
  // No begin() is needed here: in the Lines form each site is a whole JSON text of its own, and
  // begin() writes nothing.
  writer.site(out, {row, &basin});
  const nlohmann::json site = nlohmann::json::parse(out);
  EXPECT_EQ(site["proximity"], "mixed");
  // Four warnings from region A and one from B, each with its region's code in front.
  EXPECT_EQ(site["warnings"].size(), 5u);
  EXPECT_EQ(site["warnings"][4], "B:beyond_observed_data");
  EXPECT_EQ(site["estimates"][0]["intervals"]["84"], nlohmann::json::parse("[250, 1101]"));
  EXPECT_EQ(site["estimates"][0]["intervals"]["50_fit"], nlohmann::json::parse("[261, 292]"));
  EXPECT_EQ(site["estimates"][8]["method"], "weighted");
  // The table has no gaged columns: no gaged fields.
  EXPECT_FALSE(site["estimates"][8].contains("gaged_discharge"));
  const nlohmann::json& regions = site["regions"];
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions[0]["code"], "A");
  // The share comes from the basin's estimate, as the row here is the plain sample site and not a
  // cell such as "A=60+B=40".
  EXPECT_EQ(regions[0]["share"], 60);
  EXPECT_EQ(regions[0]["proximity"], "adjusted");
  EXPECT_EQ(regions[1]["code"], "B");
  EXPECT_EQ(regions[1]["proximity"], "unknown_station");
  EXPECT_EQ(regions[1]["warnings"], nlohmann::json({"beyond_observed_data"}));
  EXPECT_EQ(regions[1]["estimates"][0]["discharge"], 262);
  EXPECT_EQ(regions[1]["estimates"][0]["method"], "regression");
  EXPECT_EQ(regions[1]["estimates"].size(), 11u);
  // A site in one region has no regions member.
  std::string one;
  const api::Estimate plain = sample_estimate();
  writer.site(one, {row, &plain});
  EXPECT_FALSE(nlohmann::json::parse(one).contains("regions"));
}

// A decimal point turns into an underscore, so 99.5 gives "99_5". Only a level equal to a fixed
// one gets "_fit": 95 does, 95.5 does not.
TEST(RecordFields, LevelLabels) {
  EXPECT_EQ(level_label(84.0), "84");
  EXPECT_EQ(level_label(99.5), "99_5");
  EXPECT_EQ(level_label(50.0), "50_fit");
  EXPECT_EQ(level_label(95.0), "95_fit");
  EXPECT_EQ(level_label(95.5), "95_5");
  EXPECT_EQ(level_bound_name(99.9, true), "upper_99_9");
  EXPECT_EQ(bound_field(100.0f, level_label(84.0), false), "q100_lo84");
}

TEST(JsonRecords, LinesAreTheSiteObjectsAlone) {
  const SampleRun run;
  JsonRecordWriter document_writer(run.description(), JsonRecordWriter::Document);
  const nlohmann::json sites =
      nlohmann::json::parse(write_all(document_writer, sample_estimate()))["sites"];
  JsonRecordWriter writer(run.description(), JsonRecordWriter::Lines);
  const std::string out = write_all(writer, sample_estimate());
  std::istringstream lines(out);
  std::string line;
  std::size_t count = 0;
  while (std::getline(lines, line)) {
    // Checked before indexing, because reading past the end of a constant JSON array is undefined.
    ASSERT_LT(count, sites.size());
    EXPECT_EQ(nlohmann::json::parse(line), sites[count++]);
  }
  // Without this count, an output that stopped early would pass the loop.
  EXPECT_EQ(count, 3u);
  EXPECT_TRUE(out.ends_with("}\n"));
}

TEST(JsonRecords, NoSites) {
  const SampleRun run;
  std::string out;
  JsonRecordWriter writer(run.description(), JsonRecordWriter::Document);
  writer.begin(out);
  writer.end(out);
  const nlohmann::json document = nlohmann::json::parse(out);
  // The type is checked as well because empty() is also true for null.
  EXPECT_TRUE(document["sites"].is_array());
  EXPECT_TRUE(document["sites"].empty());
  std::string lines;
  JsonRecordWriter lines_writer(run.description(), JsonRecordWriter::Lines);
  lines_writer.begin(lines);
  lines_writer.end(lines);
  EXPECT_EQ(lines, "");
}

}  // namespace
}  // namespace floodfreq::record
