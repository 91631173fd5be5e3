#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "batch/input/csv_reader.h"
#include "batch/records/csv_records.h"
#include "batch/records/json_records.h"
#include "batch/records/record_writer.h"

namespace floodfreq::batch {
namespace {

// A site of region A with a station, and its estimates: every row the same
// but the return period.
struct Sample {
  Sample() {
    site.id = "Main St, \"old\" bridge";
    site.line = 7;
    site.region = &kRegions[0];
    site.region_text = "a";
    site.characteristics = {0.5f, 0.3f, 0.0f};
    site.station = 1589000;
    for (std::size_t i = 0; i < estimates.rows.size(); ++i) {
      EstimateRow& row = estimates.rows[i];
      row = EstimateRow{};
      row.return_period = i == 0 ? 1.25f : 500.0f;
      row.discharge = 523.456f;
      row.sep_percent = 8.94f;
      row.sep_log = 0.0385f;
      row.years_of_record = 39.664f;
      row.lower = {260.0f, 253.0f, 238.0f, 231.0f};
      row.upper = {293.0f, 301.0f, 321.0f, 1.0e7f};
    }
    estimates.proximity = Requested;
    estimates.beyond_observed = true;
    estimates.negative_leverage_count = 2;
    estimates.range.characteristics[0] = &kRegions[0].asked()[0];
    estimates.range.characteristics[1] = &kRegions[0].asked()[1];
    estimates.range.count = 2;
  }
  SiteRequest site;
  SiteEstimates estimates;
};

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

TEST(CsvRecords, HeaderEstimateRecordsAndErrorRecords) {
  Sample sample;
  CsvRecordWriter writer;
  std::string out;
  writer.begin(out);
  writer.site(out, {sample.site, &sample.estimates, {}, false});
  SiteRequest refused;
  refused.id = "x";
  refused.line = 9;
  refused.region_text = "zz";
  writer.site(out, {refused, nullptr, "unknown region \"zz\", say", false});
  writer.end(out);

  TextSource source(out);
  CsvReader reader(source);
  CsvRecord record;
  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.fields,
            (std::vector<std::string>{"site",      "line",        "region",   "return_period",
                                      "discharge", "sep_percent", "sep_log",  "equivalent_years",
                                      "lower_50",  "upper_50",    "lower_67", "upper_67",
                                      "lower_90",  "upper_90",    "lower_95", "upper_95",
                                      "proximity", "station",     "warnings", "error"}));
  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.fields,
            (std::vector<std::string>{"Main St, \"old\" bridge",
                                      "7",
                                      "A",
                                      "1.25",
                                      "523",
                                      "8.9",
                                      "0.0385",
                                      "39.66",
                                      "260",
                                      "293",
                                      "253",
                                      "301",
                                      "238",
                                      "321",
                                      "231",
                                      "10000000",
                                      "adjusted",
                                      "1589000",
                                      "beyond_observed_data;negative_leverage:2;drainage_area_"
                                      "out_of_range;land_slope_out_of_range",
                                      ""}));
  for (int row = 1; row < 11; ++row)
    ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.fields[3], "500.00");
  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.line, 13);
  EXPECT_EQ(record.fields,
            (std::vector<std::string>{
                "x", "9", "zz", "", "", "", "", "", "", "",
                "",  "",  "",   "", "", "", "", "", "", "unknown region \"zz\", say"}));
  EXPECT_FALSE(reader.next(record));
  EXPECT_NE(out.find("\r\n"), std::string::npos);
  EXPECT_EQ(out.find('\n'), out.find("\r\n") + 1) << "every line ends with CR LF";
}

TEST(JsonRecords, OneArrayOfRecordsWithNumbersAndNulls) {
  Sample sample;
  sample.estimates.rows[3].upper[3] = std::numeric_limits<float>::infinity();
  SiteRequest unstationed = sample.site;
  unstationed.station.reset();
  unstationed.id = "bad \xFF byte";
  JsonRecordWriter writer;
  std::string out;
  writer.begin(out);
  writer.site(out, {sample.site, &sample.estimates, {}, false});
  writer.site(out, {unstationed, nullptr, "a reason", false});
  writer.site(out, {unstationed, &sample.estimates, {}, true});
  writer.end(out);

  const nlohmann::json records = nlohmann::json::parse(out);
  ASSERT_EQ(records.size(), 23u);
  const nlohmann::json& first = records[0];
  EXPECT_EQ(first["site"], "Main St, \"old\" bridge");
  EXPECT_EQ(first["line"], 7);
  EXPECT_EQ(first["region"], "A");
  EXPECT_EQ(first["return_period"], 1.25);
  EXPECT_TRUE(first["discharge"].is_number_integer());
  EXPECT_EQ(first["discharge"], 523);
  EXPECT_EQ(first["sep_percent"], 8.9);
  EXPECT_EQ(first["sep_log"], 0.0385);
  EXPECT_EQ(first["equivalent_years"], 39.66);
  EXPECT_EQ(first["upper_95"], 10000000);
  EXPECT_EQ(first["proximity"], "adjusted");
  EXPECT_EQ(first["station"], 1589000);
  EXPECT_EQ(first["warnings"],
            nlohmann::json({"beyond_observed_data", "negative_leverage:2",
                            "drainage_area_out_of_range", "land_slope_out_of_range"}));
  EXPECT_FALSE(first.contains("error"));
  EXPECT_TRUE(records[3]["upper_95"].is_null());
  const nlohmann::json& error = records[11];
  EXPECT_EQ(error, nlohmann::json::parse(
                       R"({"site":"bad \ufffd byte","line":7,"region":"A","error":"a reason"})"));
  EXPECT_TRUE(records[12]["station"].is_null());
  EXPECT_EQ(records[12]["warnings"].back(), "plot_failed") << "a plot that could not be written";
  EXPECT_EQ(out.substr(0, 2), "[\n");
  EXPECT_EQ(out.substr(out.size() - 3), "\n]\n");
}

TEST(JsonRecords, NoRecordsIsAnEmptyArray) {
  JsonRecordWriter writer;
  std::string out;
  writer.begin(out);
  writer.end(out);
  EXPECT_EQ(out, "[]\n");
  EXPECT_TRUE(nlohmann::json::parse(out).empty());
}

}  // namespace
}  // namespace floodfreq::batch
