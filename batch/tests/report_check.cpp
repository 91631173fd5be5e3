// Checks floodfreq-batch against the console program's reports.
//
//   floodfreq-batch-check answers SITES.csv
//       writes the console answers that type the sites of SITES.csv into the
//       console program, one after another (the report file is report.txt);
//       sites that the batch refuses are left out.
//   floodfreq-batch-check compare RECORDS.csv REPORT...
//       compares the batch's CSV records, site by site and field by field, with
//       the sites' reports in the report files, taken in order; the batch's
//       error records are passed over.
//   floodfreq-batch-check same-records SITES.json|SITES.jsonl|SITES.geojson RECORDS.csv
//       checks that the JSON site objects (one document, one a line, or the
//       features of a GeoJSON FeatureCollection) hold the same values as the
//       CSV records.
//   floodfreq-batch-check provenance SITES.json|SITES.geojson
//       writes the program and version that the document names, then its data
//       files as sha256sum writes them ("DIGEST  PATH").
//
// A report field is compared as its text: blanks trimmed, and a field of no
// decimals without its decimal point. The closing lines of a report are
// compared with the records' proximity, station and warnings; the region and
// station cells of the records, as typed, are compared with the report by the
// region they name and the station number they hold.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "api/site_columns.h"
#include "batch/common/batch_failure.h"
#include "batch/input/csv_reader.h"
#include "batch/input/site_record.h"
#include "batch/input/sites_file.h"
#include "estimate/regions.h"
#include "record/fields.h"
#include "textio/letter_case.h"

namespace floodfreq::batch {
namespace {

using record::kNumericFields;

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<CsvRecord> read_records(const std::string& text) {
  TextSource source(text);
  CsvReader reader(source);
  std::vector<CsvRecord> records;
  CsvRecord record;
  while (reader.next(record))
    records.push_back(record);
  return records;
}

// --- answers ---------------------------------------------------------------

int write_answers(const std::string& sites_path) {
  FileSource source(sites_path);
  SitesReader sites(source, sites_path, std::nullopt);
  std::string answers = "report.txt\n";
  bool first = true;
  SiteRow site;
  while (sites.next(site)) {
    // The sites the console would not estimate: those not read, and those
    // below their region's gate, where its session would end.
    if (!site.ok() || api::gate_refusal(std::get<api::Site>(site.site))) continue;
    if (!first) answers += "y\n";
    first = false;
    answers += std::string(trim_blanks(as_text(site.region()->code))) + "\n";
    for (const std::size_t k : api::region_characteristic_columns(*site.region())) {
      answers += std::string(trim_blanks(site.inputs[*sites.columns().characteristic[k]])) + "\n";
    }
    answers += std::get<api::Site>(site.site).station ? "y\n" + site.station_text + "\n" : "n\n";
  }
  answers += "n\n";
  std::cout << answers;
  return 0;
}

// --- reports ---------------------------------------------------------------

// One site's report as the report file holds it.
struct SiteReport {
  std::string file;
  std::size_t first_line = 0;  // counted from 1
  std::vector<std::string> lines;
};

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Each site's report runs from its title line to the two empty lines that
// open the next site's header, or to the end of the file.
std::vector<SiteReport> read_reports(const std::vector<std::string>& paths) {
  std::vector<SiteReport> reports;
  for (const std::string& path : paths) {
    const std::vector<std::string> lines = split_lines(read_file(path));
    std::vector<std::size_t> titles;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == " Flood frequency estimates for") titles.push_back(i);
    }
    for (std::size_t t = 0; t < titles.size(); ++t) {
      const std::size_t end = t + 1 < titles.size() ? titles[t + 1] - 2 : lines.size();
      reports.push_back({path,
                         titles[t] + 1,
                         {lines.begin() + static_cast<std::ptrdiff_t>(titles[t]),
                          lines.begin() + static_cast<std::ptrdiff_t>(end)}});
    }
  }
  return reports;
}

// The text of columns `first` to `last` (from 1) of `line`, as compared.
std::string field(const std::string& line, std::size_t first, std::size_t last, int decimals) {
  std::string text = line.size() >= first ? line.substr(first - 1, last - first + 1) : "";
  text = std::string(trim_blanks(text));
  if (decimals == 0 && !text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Columns of each number of an estimate record in the report: which line of
// the pair (0 estimate row, 1 interval row) and the columns.
struct ReportColumns {
  int table;
  std::size_t first;
  std::size_t last;
};
constexpr ReportColumns kColumns[] = {
    {0, 3, 8},   {0, 9, 20},  {0, 21, 32}, {0, 54, 65}, {0, 37, 48}, {1, 9, 16},  {1, 19, 26},
    {1, 27, 34}, {1, 37, 44}, {1, 45, 52}, {1, 55, 62}, {1, 63, 70}, {1, 73, 80},
};
static_assert(std::size(kColumns) == kNumericFields.size());

constexpr std::size_t kRegionLine = 2;
constexpr std::size_t kFirstEstimateRow = 9;
constexpr std::size_t kFirstIntervalRow = 24;
constexpr std::size_t kFirstClosingLine = 35;

// What the closing lines of a report say, in the batch's words.
struct Closing {
  std::string proximity = "not_asked";
  std::string station;
  std::vector<std::string> warnings;
};

Closing read_closing(const SiteReport& report, const RegionDefinition& region) {
  Closing closing;
  const auto number_after = [](const std::string& line, std::size_t from, std::size_t count) {
    return std::string(trim_blanks(line.substr(from, count)));
  };
  for (std::size_t i = kFirstClosingLine; i < report.lines.size(); ++i) {
    const std::string& line = report.lines[i];
    if (line.empty()) continue;
    if (line.starts_with(" Estimates adjusted for proximity to station")) {
      closing.proximity = "adjusted";
      closing.station = number_after(line, 44, 8);
    } else if (line.starts_with(" Station") && line.ends_with(" unknown: NO ADJUSTMENT MADE")) {
      closing.proximity = "unknown_station";
      closing.station = number_after(line, 8, 8);
    } else if (line.starts_with(" Difference in drainage area for Station")) {
      closing.proximity = "area_too_different";
      closing.station = number_after(line, 40, 8);
    } else if (line == " WARNING -- Prediction beyond observed data") {
      closing.warnings.push_back("beyond_observed_data");
    } else if (line.starts_with(" Warning: VPI is negative ")) {
      closing.warnings.push_back("negative_leverage:" + number_after(line, 26, 12));
    } else {
      bool known = false;
      for (std::size_t c = 0; c < region.asked().size(); ++c) {
        if (line == region.asked()[c].warning) {
          closing.warnings.emplace_back(region.asked()[c].warning_code);
          known = true;
        }
      }
      if (!known) closing.warnings.push_back("unknown closing line: " + line);
    }
  }
  return closing;
}

std::string join(const std::vector<std::string>& codes) {
  std::string joined;
  for (const std::string& code : codes)
    joined += (joined.empty() ? "" : ";") + code;
  return joined;
}

int compare(const std::string& records_path, const std::vector<std::string>& report_paths) {
  const std::vector<CsvRecord> records = read_records(read_file(records_path));
  const std::vector<SiteReport> reports = read_reports(report_paths);
  const std::vector<std::string>& names = records.at(0).fields;
  const auto index_of = [&](std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (lower_case(trim_blanks(names[i])) == name) return i;
    }
    throw std::runtime_error("no column " + std::string(name) + " in the records");
  };
  std::size_t next_report = 0;
  std::size_t compared = 0;
  std::size_t sites = 0;
  int differences = 0;
  // The station number of a record's cell, as the report writes it.
  const auto station_number = [](const std::string& cell) {
    std::string text(trim_blanks(cell));
    text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
    return text;
  };
  const auto differ = [&](const CsvRecord& record, const std::string& what,
                          const std::string& batch, const std::string& console) {
    if (++differences <= 40) {
      std::cout << "line " << record.line << " (site " << record.fields[index_of("site")]
                << "): " << what << ": batch " << batch << ", report " << console << "\n";
    }
  };
  for (std::size_t r = 1; r < records.size(); r += kReturnPeriodCount) {
    if (!records[r].fields[index_of("error")].empty()) {
      r -= kReturnPeriodCount - 1;  // an error record stands alone
      continue;
    }
    if (next_report >= reports.size()) {
      std::cout << "more estimated sites in the records than reports\n";
      return 1;
    }
    const SiteReport& report = reports[next_report++];
    ++sites;
    const RegionDefinition* region = nullptr;
    for (const RegionDefinition& candidate : kRegions) {
      if (report.lines.at(kRegionLine) == " REGION: " + std::string(candidate.name)) {
        region = &candidate;
      }
    }
    if (region == nullptr) throw std::runtime_error("no region line in " + report.file);
    const Closing closing = read_closing(report, *region);
    for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
      const CsvRecord& record = records.at(r + i);
      const auto& f = record.fields;
      if (upper_case(trim_blanks(f[index_of("region")])) != trim_blanks(as_text(region->code))) {
        differ(record, "region", f[index_of("region")], std::string(region->name));
      }
      for (std::size_t k = 0; k < kNumericFields.size(); ++k) {
        const ReportColumns& where = kColumns[k];
        const std::string& line =
            report.lines.at((where.table == 0 ? kFirstEstimateRow : kFirstIntervalRow) + i);
        const std::string console =
            field(line, where.first, where.last, kNumericFields[k].decimals);
        ++compared;
        if (console.find('*') != std::string::npos) continue;  // the report's field overflowed
        const std::string& batch = f[index_of(kNumericFields[k].name)];
        if (batch != console) differ(record, std::string(kNumericFields[k].name), batch, console);
      }
      const std::string proximity = f[index_of("proximity")];
      if (proximity != closing.proximity) differ(record, "proximity", proximity, closing.proximity);
      if (closing.proximity != "not_asked" &&
          station_number(f[index_of("station")]) != closing.station) {
        differ(record, "station", f[index_of("station")], closing.station);
      }
      if (f[index_of("warnings")] != join(closing.warnings)) {
        differ(record, "warnings", f[index_of("warnings")], join(closing.warnings));
      }
    }
  }
  if (next_report != reports.size()) {
    std::cout << reports.size() - next_report << " reports left over with no records\n";
    return 1;
  }
  std::cout << sites << " sites, " << compared << " numbers compared, " << differences
            << " differences\n";
  return differences == 0 && sites > 0 ? 0 : 1;
}

// --- JSON against CSV ------------------------------------------------------

// The JSON value as the CSV field would hold it: numbers compared by value.
bool same_value(const nlohmann::json& value, const std::string& text) {
  if (value.is_null()) return text.empty();
  if (value.is_string()) return value.get<std::string>() == text;
  if (value.is_boolean()) return text == (value.get<bool>() ? "true" : "false");
  if (value.is_array()) {
    std::string joined;
    for (const auto& code : value) {
      if (!joined.empty()) joined += ';';
      joined += code.get<std::string>();
    }
    return joined == text;
  }
  double number = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
  return value.get<double>() == number;
}

// The site objects of a JSON document, of JSON lines or of a GeoJSON
// FeatureCollection, each as a flat object of the CSV's field names.
std::vector<nlohmann::json> flat_sites(const std::string& text) {
  std::vector<nlohmann::json> objects;
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error&) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
      objects.push_back(nlohmann::json::parse(line));
  }
  if (document.is_object() && document.contains("sites")) {
    objects.assign(document["sites"].begin(), document["sites"].end());
  } else if (document.is_object() && document.contains("features")) {
    // Features: their properties, the bounds of the 90 percent interval only.
    for (const auto& feature : document["features"]) {
      const nlohmann::json& p = feature["properties"];
      nlohmann::json site = {
          {"inputs", nlohmann::json::object()}, {"proximity", p["proximity"]},
          {"warnings", p["warnings"]},          {"error", p["error"]},
          {"sample_data", p["sample_data"]},    {"estimates", nlohmann::json::array()}};
      for (const auto& [name, value] : p.items()) {
        if (!name.starts_with("q") && name != "region" && name != "proximity" &&
            name != "warnings" && name != "error" && name != "sample_data") {
          site["inputs"][name] = value;
        }
      }
      if (p["error"].is_null()) {
        for (const char* t :
             {"1_25", "1_5", "1_75", "2", "5", "10", "25", "50", "100", "200", "500"}) {
          const std::string q = std::string("q") + t;
          site["estimates"].push_back(
              {{"discharge", p[q]}, {"intervals", {{"90", {p[q + "_lo90"], p[q + "_hi90"]}}}}});
        }
      }
      objects.push_back(site);
    }
  } else if (document.is_object()) {
    objects.push_back(document);  // one line of JSON lines
  }
  std::vector<nlohmann::json> flat;
  for (const nlohmann::json& site : objects) {
    const nlohmann::json& rows = site["estimates"];
    for (std::size_t r = 0; r < std::max<std::size_t>(rows.size(), 1); ++r) {
      nlohmann::json record = site["inputs"];
      if (site.contains("line")) record["line"] = site["line"];
      record["proximity"] = site["proximity"];
      record["warnings"] = site["warnings"];
      record["error"] = site["error"];
      record["sample_data"] = site["sample_data"];
      if (r < rows.size()) {
        for (const auto& [name, value] : rows[r].items()) {
          if (name != "intervals") record[name] = value;
        }
        for (const auto& [percent, bounds] : rows[r]["intervals"].items()) {
          record["lower_" + percent] = bounds[0];
          record["upper_" + percent] = bounds[1];
        }
      }
      flat.push_back(record);
    }
  }
  return flat;
}

int same_records(const std::string& json_path, const std::string& csv_path) {
  const std::vector<nlohmann::json> records = flat_sites(read_file(json_path));
  const std::vector<CsvRecord> rows = read_records(read_file(csv_path));
  if (records.size() + 1 != rows.size()) {
    std::cout << "the JSON holds " << records.size() << " records, the CSV " << rows.size() - 1
              << "\n";
    return 1;
  }
  const std::vector<std::string>& names = rows[0].fields;
  int differences = 0;
  std::size_t compared = 0;
  for (std::size_t r = 0; r < records.size(); ++r) {
    const nlohmann::json& record = records[r];
    for (std::size_t f = 0; f < names.size(); ++f) {
      const std::string& text = rows[r + 1].fields[f];
      const bool present = record.contains(names[f]);
      if (!present) continue;  // a field the JSON does not have (GeoJSON: the other bounds)
      ++compared;
      if (!same_value(record[names[f]], text)) {
        if (++differences <= 20) {
          std::cout << "record " << r + 1 << ", " << names[f] << ": JSON "
                    << record[names[f]].dump() << ", CSV " << text << "\n";
        }
      }
    }
  }
  std::cout << records.size() << " records, " << compared << " fields, " << differences
            << " differences\n";
  return differences == 0 && compared > 0 ? 0 : 1;
}

// --- provenance ------------------------------------------------------------

// The program and the data files that a JSON document or a GeoJSON
// FeatureCollection names, as lines of sha256sum: "DIGEST  PATH".
int provenance(const std::string& path) {
  const nlohmann::json document = nlohmann::json::parse(read_file(path));
  const nlohmann::json& described =
      document.contains("floodfreq") ? document["floodfreq"] : document;
  std::cout << described["program"]["name"].get<std::string>() << " "
            << described["program"]["version"].get<std::string>() << "\n";
  for (const nlohmann::json& file : described["data"]) {
    std::cout << file["sha256"].get<std::string>() << "  " << file["path"].get<std::string>()
              << "\n";
  }
  return 0;
}

}  // namespace
}  // namespace floodfreq::batch

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 2 && args[0] == "answers") return floodfreq::batch::write_answers(args[1]);
    if (args.size() == 3 && args[0] == "same-records") {
      return floodfreq::batch::same_records(args[1], args[2]);
    }
    if (args.size() == 2 && args[0] == "provenance") return floodfreq::batch::provenance(args[1]);
    if (args.size() >= 3 && args[0] == "compare") {
      return floodfreq::batch::compare(args[1], {args.begin() + 2, args.end()});
    }
  } catch (const std::exception& error) {
    std::cerr << "floodfreq-batch-check: " << error.what() << "\n";
    return 1;
  } catch (const floodfreq::batch::BatchFailure& failure) {
    std::cerr << "floodfreq-batch-check: " << failure.message << "\n";
    return 1;
  }
  std::cerr << "usage: floodfreq-batch-check answers SITES.csv\n"
               "       floodfreq-batch-check compare RECORDS.csv REPORT...\n"
               "       floodfreq-batch-check same-records SITES.json RECORDS.csv\n"
               "       floodfreq-batch-check provenance SITES.json|SITES.geojson\n";
  return 1;
}
