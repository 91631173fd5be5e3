// Unit tests of the records: CSV fields and records, JSON documents and lines, GeoJSON features.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

#include "batch/common/batch_failure.h"
#include "batch/input/byte_source.h"
#include "batch/input/csv_reader.h"
#include "batch/records/csv_records.h"
#include "batch/records/geojson_records.h"
#include "batch/records/json_records.h"
#include "batch/records/record_writer.h"

namespace floodfreq::batch {
namespace {

// A site of region A with a station, and its estimates: every row the same
// but the return period.
struct Sample {
  Sample() {
    // The comma and the quotes make CSV quote this id and JSON escape it.
    site.id = "Main St, \"old\" bridge";
    site.line = 7;
    // The region is set apart from its typed text 'a', so the tests can tell which a writer uses:
    // CSV repeats the "a", JSON and GeoJSON give the code "A".
    site.region = &kRegions[0];
    site.region_text = 'a';
    site.characteristics = {0.5f, 0.3f, 0.0f};
    site.station = 1589000;
    for (std::size_t i = 0; i < estimates.rows.size(); ++i) {
      EstimateRow& row = estimates.rows[i];
      row = EstimateRow{};
      // Only the first row has its own return period. The last CSV record of the site must read
      // "500.00", while the GeoJSON property names must still run from q1_25 to q500, so they
      // cannot come from this field.
      row.return_period = i == 0 ? 1.25f : 500.0f;
      // The digits beyond the expected output show the rounding: 523.456 becomes 523, 8.94 becomes
      // 8.9 and 39.664 becomes 39.66.
      row.discharge = 523.456f;
      row.sep_percent = 8.94f;
      row.sep_log = 0.0385f;
      row.years_of_record = 39.664f;
      // The bounds stand in the order 50, 67, 90 and 95 percent, so index 2 feeds the _lo90 and
      // _hi90 properties. The 1.0e7 must come out as 10000000, without an exponent.
      row.lower = {260.0f, 253.0f, 238.0f, 231.0f};
      row.upper = {293.0f, 301.0f, 321.0f, 1.0e7f};
    }
    estimates.proximity = ProximityStatus::Adjusted;
    estimates.beyond_observed = true;
    estimates.negative_leverage_count = 2;
    // These pointers lead into the region table, not into the sample, so they hold after a
    // temporary Sample is gone. They become the warnings drainage_area_out_of_range and
    // land_slope_out_of_range.
    estimates.range.characteristics[0] = &kRegions[0].asked()[0];
    estimates.range.characteristics[1] = &kRegions[0].asked()[1];
    estimates.range.count = 2;
  }
  // The typed inputs and the station text are not filled in here; sample_site() adds them.
  SiteRow site;
  SiteEstimates estimates;
};

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
  // A leading blank calls for quotes but an inner one does not, a lone CR counts as a line break,
  // and a quote inside a field is doubled.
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
    // The string is new for each case because append_csv_field adds to what it is given.
    std::string out;
    append_csv_field(out, c.text);
    EXPECT_EQ(out, c.field);
  }
}

// Sends the header through the same reader as a sites file, so the columns are found by the real
// parsing rules.
SiteColumns columns_of(std::string_view header_line) {
  TextSource source(header_line);
  CsvReader reader(source);
  CsvRecord header;
  reader.next(header);
  return SiteColumns::from_header(header);
}

// The header of the sample's sites file, and a provenance.
struct SampleRun {
  SampleRun() {
    // The blanks around " Site " must vanish from the output names, and "reach code" keeps its
    // inner one. With nine columns here, every list of inputs below needs nine values in the same
    // order.
    columns =
        columns_of(" Site ,region,drainage_area,land_slope,station,lat,lon,reach code,forest");
  }
  RunDescription description() const { return {columns, provenance}; }

  SiteColumns columns;
  // The two digests differ so that a test can tell whether each stays with its own path.
  Provenance provenance{
      "floodfreq-batch",
      "9.8.7",
      {{"d/mdregdat.txt", std::string(64, 'a')}, {"d/velkarratnew.dat", std::string(64, 'b')}}};
};

// A sample site as read from the SampleRun's file, and one that could not be read.
SiteRow with_inputs(SiteRow site, std::vector<std::string> inputs) {
  // The inputs are matched to the header by position. The site is taken by value, so the caller's
  // own is left alone.
  site.inputs = std::move(inputs);
  return site;
}

SiteRow sample_site() {
  SiteRow site = Sample().site;
  // The text keeps the leading zero that the number 1589000 has lost; the writers are expected to
  // give "01589000".
  site.station_text = "01589000";
  return with_inputs(site, {"Main St, \"old\" bridge", "a", "0.5", "0.3", "01589000", "39.5",
                            "-77.25", "0207001", "45"});
}

// Region and station are left unset, so JSON has to fall back on the typed "zz" and a null
// station. The latitude 91 is out of range, which leaves the GeoJSON feature without a geometry.
SiteRow refused_site() {
  SiteRow refused;
  refused.id = "x";
  refused.line = 9;
  refused.region_text = "zz";
  return with_inputs(refused, {"x", "zz", "1", "", "", "91", "0", "r", ""});
}

// The output of `writer` for the sample site, the refused one and the sample
// again without a station.
std::string write_all(RecordWriter& writer, const SiteEstimates& estimates) {
  // The calls follow the order a writer needs: begin once, site for each outcome, end once. All of
  // them append to the same string.
  std::string out;
  writer.begin(out);
  const SiteRow sample = sample_site();
  writer.site(out, {sample, &estimates, {}, false});
  const SiteRow refused = refused_site();
  // An outcome without estimates carries an error text instead; its comma and quotes test the
  // quoting once more.
  writer.site(out, {refused, nullptr, "unknown region \"zz\", say", false});
  SiteRow unstationed = sample_site();
  // The number and its text are both cleared, but the typed inputs still hold "01589000". A null
  // station in the output therefore shows that it is not taken from the inputs.
  unstationed.station.reset();
  unstationed.station_text.clear();
  // The byte FF is never valid in UTF-8, so the JSON writers must replace it for their output to
  // parse.
  unstationed.id = "bad \xFF byte";
  writer.site(out, {unstationed, &estimates, {}, true});
  writer.end(out);
  return out;
}

TEST(CsvRecords, InputsAsTypedThenLineAndResults) {
  const SampleRun run;
  CsvRecordWriter writer(run.columns);
  const std::string out = write_all(writer, Sample().estimates);

  // Reading the output back with the batch's own reader compares field values and shows that the
  // quoting survives a round trip.
  TextSource source(out);
  CsvReader reader(source);
  CsvRecord record;
  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.fields,
            (std::vector<std::string>{
                "Site",          "region",    "drainage_area", "land_slope", "station",
                "lat",           "lon",       "reach code",    "forest",     "line",
                "return_period", "discharge", "sep_percent",   "sep_log",    "equivalent_years",
                "lower_50",      "upper_50",  "lower_67",      "upper_67",   "lower_90",
                "upper_90",      "lower_95",  "upper_95",      "proximity",  "warnings",
                "error"}));
  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.fields,
            (std::vector<std::string>{"Main St, \"old\" bridge",
                                      "a",
                                      "0.5",
                                      "0.3",
                                      "01589000",
                                      "39.5",
                                      "-77.25",
                                      "0207001",
                                      "45",
                                      "7",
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
                                      "beyond_observed_data;negative_leverage:2;drainage_area_"
                                      "out_of_range;land_slope_out_of_range",
                                      ""}));
  // The first record of the site is already read; ten more make the eleven return periods, and
  // field 10 of the last is its return period.
  for (int row = 1; row < 11; ++row)
    ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.fields[10], "500.00");
  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.line, 13);
  std::vector<std::string> error = {"x", "zz", "1", "", "", "91", "0", "r", "", "9"};
  // Nine inputs and the line make 10 fields; the 15 result fields stay empty up to 25, and the
  // error comes last as the 26th.
  error.resize(25);
  error.push_back("unknown region \"zz\", say");
  EXPECT_EQ(record.fields, error);
  EXPECT_NE(out.find("\r\n"), std::string::npos);
  EXPECT_EQ(out.find('\n'), out.find("\r\n") + 1) << "every line ends with CR LF";
}

TEST(JsonRecords, OneDocumentOfProvenanceAndSiteObjects) {
  const SampleRun run;
  SiteEstimates estimates = Sample().estimates;
  // JSON has no infinity, so this upper bound of the 95 percent interval in the fourth row must be
  // written as null.
  estimates.rows[3].upper[3] = std::numeric_limits<float>::infinity();
  JsonRecordWriter writer(run.description(), JsonRecordWriter::Document);
  const std::string out = write_all(writer, estimates);

  const nlohmann::json document = nlohmann::json::parse(out);
  EXPECT_EQ(document["program"],
            nlohmann::json::parse(R"({"name":"floodfreq-batch","version":"9.8.7"})"));
  EXPECT_EQ(document["data"][1]["path"], "d/velkarratnew.dat");
  EXPECT_EQ(document["data"][1]["sha256"], std::string(64, 'b'));
  const nlohmann::json& sites = document["sites"];
  ASSERT_EQ(sites.size(), 3u);
  const nlohmann::json& first = sites[0];
  EXPECT_EQ(first["site"], "Main St, \"old\" bridge");
  EXPECT_EQ(first["line"], 7);
  // The region code is given here, although the site's input was a small "a".
  EXPECT_EQ(first["region"], "A");
  EXPECT_EQ(first["inputs"]["Site"], "Main St, \"old\" bridge");
  EXPECT_EQ(first["inputs"]["reach code"], "0207001");
  EXPECT_EQ(first["inputs"]["station"], "01589000");
  EXPECT_EQ(first["inputs"].size(), 9u);
  EXPECT_EQ(first["station"], "01589000");
  EXPECT_EQ(first["proximity"], "adjusted");
  EXPECT_EQ(first["warnings"],
            nlohmann::json({"beyond_observed_data", "negative_leverage:2",
                            "drainage_area_out_of_range", "land_slope_out_of_range"}));
  EXPECT_TRUE(first["error"].is_null());
  ASSERT_EQ(first["estimates"].size(), 11u);
  EXPECT_EQ(first["estimates"][0], nlohmann::json::parse(R"({
      "return_period": 1.25, "discharge": 523, "sep_percent": 8.9, "sep_log": 0.0385,
      "equivalent_years": 39.66,
      "intervals": {"50": [260, 293], "67": [253, 301], "90": [238, 321], "95": [231, 10000000]}})"));
  // The comparison above would also accept 523.0, since the library compares numbers by value;
  // this makes sure that no fraction is written.
  EXPECT_TRUE(first["estimates"][0]["discharge"].is_number_integer());
  EXPECT_TRUE(first["estimates"][3]["intervals"]["95"][1].is_null());
  // The whole object is compared, so a refused site must keep every key: empty inputs stay empty
  // strings, and the lists are empty rather than null.
  EXPECT_EQ(sites[1], nlohmann::json::parse(R"({"site":"x","line":9,"region":"zz",
      "inputs":{"Site":"x","region":"zz","drainage_area":"1","land_slope":"","station":"",
                "lat":"91","lon":"0","reach code":"r","forest":""},
      "station":null,"proximity":null,"warnings":[],"error":"unknown region \"zz\", say",
      "estimates":[]})"));
  EXPECT_EQ(sites[2]["site"], "bad \ufffd byte");
  EXPECT_TRUE(sites[2]["station"].is_null());
  // One site object a line.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 5);
  EXPECT_EQ(out.substr(out.size() - 4), "\n]}\n");
}

TEST(JsonRecords, LinesAreTheSiteObjectsAlone) {
  const SampleRun run;
  JsonRecordWriter document_writer(run.description(), JsonRecordWriter::Document);
  // The sites of a document serve as the expected values, so the two modes are held to the same
  // objects.
  const nlohmann::json sites =
      nlohmann::json::parse(write_all(document_writer, Sample().estimates))["sites"];
  JsonRecordWriter writer(run.description(), JsonRecordWriter::Lines);
  const std::string out = write_all(writer, Sample().estimates);
  std::istringstream lines(out);
  std::string line;
  std::size_t count = 0;
  while (std::getline(lines, line)) {
    // The bound is asserted first because indexing a constant JSON array past its end is
    // undefined.
    ASSERT_LT(count, sites.size());
    EXPECT_EQ(nlohmann::json::parse(line), sites[count++]);
  }
  EXPECT_EQ(count, 3u);
  EXPECT_TRUE(out.ends_with("}\n"));
}

TEST(JsonRecords, NoSites) {
  const SampleRun run;
  std::string out;
  JsonRecordWriter writer(run.description(), JsonRecordWriter::Document);
  // With no site between begin and end, a document must still close its empty array, while JSON
  // lines must write nothing at all.
  writer.begin(out);
  writer.end(out);
  const nlohmann::json document = nlohmann::json::parse(out);
  EXPECT_TRUE(document["sites"].is_array());
  EXPECT_TRUE(document["sites"].empty());
  std::string lines;
  JsonRecordWriter lines_writer(run.description(), JsonRecordWriter::Lines);
  lines_writer.begin(lines);
  lines_writer.end(lines);
  EXPECT_EQ(lines, "");
}

TEST(GeoJsonRecords, FeaturesWithFlatPropertiesAndProvenance) {
  const SampleRun run;
  GeoJsonRecordWriter writer(run.description());
  // The ordered type keeps the keys as written; the plain one would sort them and hide the order
  // that is compared below.
  const nlohmann::ordered_json collection =
      nlohmann::ordered_json::parse(write_all(writer, Sample().estimates));
  EXPECT_EQ(collection["type"], "FeatureCollection");
  EXPECT_EQ(collection["floodfreq"]["program"]["version"], "9.8.7");
  EXPECT_EQ(collection["floodfreq"]["data"][0]["sha256"], std::string(64, 'a'));
  const nlohmann::ordered_json& features = collection["features"];
  ASSERT_EQ(features.size(), 3u);
  const nlohmann::ordered_json& first = features[0];
  EXPECT_EQ(first["type"], "Feature");
  // GeoJSON puts the longitude first, the reverse of the column order in the sites file.
  EXPECT_EQ(first["geometry"],
            nlohmann::ordered_json::parse(R"({"type":"Point","coordinates":[-77.25,39.5]})"));
  const nlohmann::ordered_json& properties = first["properties"];
  std::vector<std::string> names;
  for (const auto& [name, value] : properties.items()) {
    names.push_back(name);
    EXPECT_TRUE(value.is_primitive()) << name << " is not flat";
  }
  std::vector<std::string> expected = {"Site",   "drainage_area", "land_slope", "station",
                                       "lat",    "lon",           "reach code", "forest",
                                       "region", "proximity",     "warnings",   "error"};
  // Each return period adds three names, with an underscore for the decimal point: 1.25 gives
  // q1_25, q1_25_lo90 and q1_25_hi90. The 33 names follow the 12 above, 45 in all.
  for (const char* t : {"1_25", "1_5", "1_75", "2", "5", "10", "25", "50", "100", "200", "500"}) {
    for (const char* suffix : {"", "_lo90", "_hi90"})
      expected.push_back(std::string("q") + t + suffix);
  }
  EXPECT_EQ(names, expected) << "the region column gives way to the region code";
  EXPECT_EQ(properties["region"], "A");
  EXPECT_EQ(properties["station"], "01589000");
  // The warnings are one string joined by semicolons, as in CSV, because an array would not be a
  // flat value.
  EXPECT_EQ(properties["warnings"],
            "beyond_observed_data;negative_leverage:2;drainage_area_out_of_range;"
            "land_slope_out_of_range");
  EXPECT_TRUE(properties["error"].is_null());
  EXPECT_EQ(properties["q1_25"], 523);
  EXPECT_EQ(properties["q1_25_lo90"], 238);
  EXPECT_EQ(properties["q500_hi90"], 321);
  // A latitude beyond 90 degrees is no point; a site not estimated has no numbers.
  const nlohmann::ordered_json& refused = features[1];
  EXPECT_TRUE(refused["geometry"].is_null());
  EXPECT_EQ(refused["properties"]["error"], "unknown region \"zz\", say");
  // The key must be there with a null value, so that every feature has the same properties;
  // looking up an absent key in a constant object is undefined.
  EXPECT_TRUE(refused["properties"]["q100"].is_null());
  EXPECT_TRUE(refused["properties"]["proximity"].is_null());
}

TEST(GeoJsonRecords, PointsOfValidCoordinatesOnly) {
  const SampleRun run;
  // The limits themselves are valid, as are blanks around a number and a plus sign. Text left over
  // after the number, as in "1,5" or "2x", makes the whole point invalid, and so do nan and inf.
  const struct {
    std::string latitude, longitude;
    bool valid;
  } cases[] = {
      {"39.5", "-77.25", true}, {" -90 ", "180", true}, {"+39.5", "+1", true},
      {"90.01", "0", false},    {"0", "-180.5", false}, {"", "1", false},
      {"1,5", "2", false},      {"nan", "1", false},    {"1", "inf", false},
      {"1e1", "2x", false},
  };
  for (const auto& c : cases) {
    SiteRow site = sample_site();
    // The typed text is replaced, as site_point reads the coordinates from the inputs. The column
    // positions can be dereferenced because the header of SampleRun has both lat and lon.
    site.inputs[*run.columns.latitude] = c.latitude;
    site.inputs[*run.columns.longitude] = c.longitude;
    EXPECT_EQ(site_point(site, run.columns).has_value(), c.valid)
        << c.latitude << " " << c.longitude;
  }
}

TEST(GeoJsonRecords, WithoutCoordinateColumnsIsAFailureNamingThem) {
  // One name of each pair is present, yet latitude with lon does not count: both must be long or
  // both short.
  const SiteColumns columns = columns_of("site,region,drainage_area,latitude,lon");
  const Provenance provenance;
  try {
    // The failure has to come from the constructor, before any output is begun.
    GeoJsonRecordWriter writer({columns, provenance});
    FAIL() << "no failure";
  } catch (const BatchFailure& failure) {
    EXPECT_EQ(failure.message,
              "--format geojson needs coordinate columns: latitude and longitude (or lat and "
              "lon), in decimal degrees");
  }
}

}  // namespace
}  // namespace floodfreq::batch
