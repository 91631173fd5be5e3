// The command line of floodfreq-batch, its --help text taken from the region table.
#include "batch/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>

#include "api/interval_levels.h"
#include "api/site_columns.h"
#include "batch/records/reprojection.h"
#include "command_line/read_options.h"
#include "estimate/regions.h"
#include "textio/letter_case.h"
#include "textio/misspelling.h"
#include "textio/shortest_text.h"
#include "textio/trim.h"
#include "version/version.h"

namespace floodfreq::batch {
namespace {

constexpr const char* kDescription =
    "Flood-frequency estimates for many ungaged sites from the regional regression "
    "equations: one record per site and return period on standard output.";

// With the two blanks before the name, the texts start after 19 characters. The continuation lines
// typed out in footer are indented by the same 19, so a change here must be made there too.
constexpr std::size_t kNameWidth = 17;

// One line of the column list: the name, padded, then what it holds.
std::string column_line(std::string_view name, std::string_view text) {
  std::string line = "  ";
  line += name;
  // "site" gets 13 blanks. A name of 17 letters or more still gets one, as the min keeps the
  // subtraction from reaching zero or wrapping round.
  line.append(kNameWidth - std::min(kNameWidth - 1, name.size()), ' ');
  line += text;
  line += '\n';
  return line;
}

// Which regions ask for the characteristic of `column` ("B, EC"), with the
// least value a region's gate takes ("PU, WC; at least 10 in PU"); empty when
// every region asks for it.
std::string regions_asking(std::string_view column) {
  std::string codes;
  std::string gates;
  // Counts the regions that ask, on the footing that a region lists a column at most once.
  std::size_t asking = 0;
  for (const RegionDefinition& region : kRegions) {
    const std::span<const Characteristic> asked = region.asked();
    for (std::size_t c = 0; c < asked.size(); ++c) {
      if (asked[c].column != column) continue;
      ++asking;
      if (!codes.empty()) codes += ", ";
      codes += code_text(region);
      // The gate names its characteristic by position in the region's own list, so it is compared
      // with the index c and not with the column name.
      if (region.gate.applies && static_cast<std::size_t>(region.gate.characteristic) == c) {
        gates += "; at least " + shortest_text(region.gate.minimum) + " in ";
        gates += code_text(region);
      }
    }
  }
  // The least values are dropped along with the codes when every region asks.
  return asking == kRegions.size() ? std::string() : codes + gates;
}

// What the --help text says of the sites file, its columns from the region
// table.
std::string footer() {
  std::string text =
      "SITES.csv (\"-\" for standard input) has a header row naming its columns, in any\n"
      "order and any case:\n";
  text += column_line("site", "an identifier of the site");
  text += column_line("region", region_code_list(" or ") + ", in any case; a basin across");
  text += R"(                   regions as the shares of its drainage area, PR=70+WC=30
                   (percents summing to 100, or fractions summing to 1)
)";
  // Only the first column with a limited list spells out the word "region"; later ones give the
  // bare codes, as in " (region B, EC)" and then " (PU, WC; at least 10 in PU)".
  bool first_of_some = true;
  for (const Characteristic* column : api::characteristic_columns()) {
    std::string what(column->unit.words);
    const std::string regions = regions_asking(column->column);
    if (!regions.empty()) {
      what += first_of_some ? " (region " : " (";
      what += regions + ")";
      first_of_some = false;
    }
    text += column_line(column->column, what);
  }
  text += column_line("station", "optional: a gaging station on the same stream, for the");
  // The raw text carries on from the line that column_line has just ended, so its own line breaks
  // and indentation appear in the help exactly as typed.
  text += R"(                   proximity adjustment
  latitude, longitude (or lat, lon, or x, y)
                   optional: decimal degrees (WGS 84; or the coordinates of
                   --crs), for --format geojson
  gaged_qT         optional: the site's own gaged discharge of return period T
                   (1_25, 1_5, 1_75, 2, 5, 10, 25, 50, 100, 200 or 500), to
                   weight the estimate with, with gaged_years (the record
                   length) or gaged_varT (the variance of its log10)
--column FIELD=HEADER takes the column HEADER for one of these fields (--column
drainage_area=DA_SQMI); --id HEADER names the key column (without one, each
site is named by its line). Cells of characteristics that a site's region does
not use are ignored. Every column, known or not, is repeated as typed in the
site's records (one named like a result field with the prefix input_). Fields
are separated by commas, or by semicolons or tabs when the header splits into
known columns on those; a semicolon file whose numbers have decimal commas and
no decimal point is read with decimal commas. The file is UTF-8 (a byte order
mark passed over), UTF-16 with its byte order mark, or Windows-1252 when it is
not valid UTF-8; records are always UTF-8.

Formats: csv, one record per site and return period (RFC 4180; --layout wide:
one per site); json, one object with the program, the data files and their
SHA-256 digests, and the sites; jsonl, one site object per line; geojson, a
FeatureCollection of one point per site.

Exit status: 0 when every site was estimated, 2 when some sites were not (each
has an error record naming its line, and a summary ends the run) or a plot
could not be written (its site warns plot_failed), 1 when the sites file or a
data file cannot be read, the data files are not those that --pin pins, the
output cannot be written or the command line is wrong.)";
  return text;
}

// Refuses an empty value, which would name no folder at all.
const CLI::Validator kNotEmpty(
    [](const std::string& value) { return value.empty() ? "the folder name is empty" : ""; }, "",
    "not empty");

// Whether the text written to `out` (--help, --version) reached it; says so on
// `err` when it did not.
bool written_out(std::ostream& out, std::ostream& err) {
  // The stream may hold the text back until it is flushed, so a full disk or closed output can
  // show only here. A write that failed earlier leaves the stream failed and is caught as well.
  if (out.flush()) return true;
  err << "floodfreq-batch: standard output: cannot write" << std::endl;
  return false;
}

// The message of a command line that CLI11 refuses, in the words of the
// console program and the checker where they have words for it: an option
// given more than once, and an unknown option that misspells a known one.
std::string failure_message(const CLI::App* app, const CLI::Error& error) {
  std::string message = error.what();
  // CLI11's own wording, matched as text. If the library words it differently, the search finds
  // nothing and its message is passed on unchanged.
  constexpr std::string_view kAtMostOne = ": At Most 1 required but received ";
  const std::size_t at = message.find(kAtMostOne);
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr && at != std::string::npos) {
    // What follows the phrase is the count: "--format: At Most 1 required but received 2" becomes
    // "--format given twice", and a 3 there gives "given 3 times".
    const std::string count = message.substr(at + kAtMostOne.size());
    message =
        message.substr(0, at) + (count == "2" ? " given twice" : " given " + count + " times");
  } else if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    // CLI11 gives the names without their dashes, so these are put back to compare with what was
    // typed.
    std::vector<std::string> names;
    for (const CLI::Option* option : app->get_options()) {
      for (const std::string& name : option->get_lnames())
        names.push_back("--" + name);
      for (const std::string& name : option->get_snames())
        names.push_back("-" + name);
    }
    // These views point into the strings of names, which must not change from here on.
    const std::vector<std::string_view> known(names.begin(), names.end());
    for (const std::string& extra : app->remaining()) {
      const std::string problem = unknown_argument_problem(extra, known);
      // A problem ending in "?)" holds a suggestion. The first unknown option with one supplies
      // the message; when none has one, CLI11's message stands.
      if (extra.starts_with('-') && problem.ends_with("?)")) {
        message = problem;
        break;
      }
    }
  }
  return message + "\nRun with --help for more information.\n";
}

// A --column value: FIELD=HEADER, FIELD one of the fields a column can be
// chosen for (in any case), HEADER not empty.
std::string column_choice_problem(const std::string& value) {
  // Only the first equals sign divides the value, so a header may itself contain one: "site=A=B"
  // takes the header "A=B". As with every CLI11 check, an empty result means that the value is
  // accepted.
  const std::size_t equals = value.find('=');
  if (equals == std::string::npos) return "FIELD=HEADER, not " + value;
  // Blanks and capitals are taken away before the lookup, so " Site =KEY" names the field site.
  const std::string field = lower_case(trim_blanks(std::string_view(value).substr(0, equals)));
  const std::span<const std::string_view> fields = api::mappable_fields();
  if (std::find(fields.begin(), fields.end(), field) == fields.end()) {
    const auto near = misspelt_name(field, fields);
    return "no field " + field +
           (near ? " (did you mean " + std::string(*near) + "?)"
                 : " (the fields are site, region, station, the characteristics, x and y)");
  }
  // A header of blanks alone is refused like an empty one.
  if (trim_blanks(std::string_view(value).substr(equals + 1)).empty()) {
    return "the header of " + field + " is empty";
  }
  return {};
}

// The EPSG code of a --crs value (EPSG:NNNN, in any case); none when it is
// no such code.
std::optional<int> epsg_code(const std::string& value) {
  const std::string key = lower_case(value);
  // "epsg:" takes 5 characters, so a length of 5 has no digits and one of 11 has six. The limit
  // keeps the code at 999999 or less, which an int holds without overflow.
  if (!key.starts_with("epsg:") || key.size() == 5 || key.size() > 11) return std::nullopt;
  int code = 0;
  for (const char c : key.substr(5)) {
    // Signs, blanks and points are refused too, so "EPSG:-1" gives no code.
    if (c < '0' || c > '9') return std::nullopt;
    code = code * 10 + (c - '0');
  }
  return code;
}

// The option's check has already limited the name to the four known ones, so the last return
// stands for csv alone.
OutputFormat format_named(const std::string& name) {
  if (name == "json") return OutputFormat::Json;
  if (name == "jsonl") return OutputFormat::JsonLines;
  if (name == "geojson") return OutputFormat::GeoJson;
  return OutputFormat::Csv;
}

}  // namespace

std::variant<BatchOptions, int> parse_command_line(int argc, const char* const* argv,
                                                   std::ostream& out, std::ostream& err) {
  // The options below are bound by reference to this object and to the local strings, and
  // app.parse writes through those references. The locals must therefore stay in scope until the
  // parse is done; they are turned into fields of the result only after it.
  BatchOptions options;
  CLI::App app{kDescription, "floodfreq-batch"};
  app.footer(footer());
  // Called by app.exit further down when the command line is refused.
  app.failure_message(failure_message);
  app.set_help_flag("-h,--help", "write this text and exit");
  app.set_version_flag("--version", std::string("floodfreq-batch ") + kVersion,
                       "write the program's name and version and exit");
  app.add_option("--data", options.data_folder,
                 "Folder of the data files mdregdat.txt and velkarratnew.dat")
      ->type_name("DIR")
      ->capture_default_str();
  // The default has to be set before the option is added, as capture_default_str copies the value
  // of that moment into the help text.
  std::string format = "csv";
  app.add_option("--format", format, "Output format: csv, json, jsonl or geojson")
      ->type_name("csv|json|jsonl|geojson")
      ->check(CLI::IsMember({"csv", "json", "jsonl", "geojson"}))
      ->capture_default_str();
  // Stays empty when the option is not given, which leaves the delimiter to be found from the
  // header.
  std::string delimiter;
  app.add_option("--delimiter", delimiter,
                 "Field delimiter of SITES.csv (found from its header by default)")
      ->type_name(",|;|tab")
      ->check(CLI::Validator(
          [](const std::string& value) {
            // A real tab character is taken as well as the word, for shells that can pass one.
            if (value == "," || value == ";" || value == "tab" || value == "\t")
              return std::string();
            return "a comma, a semicolon or tab, not " + value;
          },
          ""));
  app.add_option("-o,--output", options.output_file,
                 "Write the records to FILE (replaced only when complete) instead of standard "
                 "output")
      ->type_name("FILE")
      ->check(CLI::Validator(
          [](const std::string& value) { return value.empty() ? "the file name is empty" : ""; },
          ""));
  app.add_option("--plot", options.plot_folder,
                 "Write a frequency-curve plot (SVG) of every site into this folder")
      ->type_name("DIR")
      ->check(kNotEmpty);
  app.add_option("--pin", options.pin_file,
                 "Start only when the data files are those that FILE pins (the format of "
                 "sha256sum, as floodfreq-check --write-pin writes it)")
      ->type_name("FILE")
      ->check(CLI::Validator(
          [](const std::string& value) { return value.empty() ? "the file name is empty" : ""; },
          ""));
  app.add_option("--report", options.report_folder,
                 "Write a site report into this folder: index.html and a printable page per "
                 "site in sites/")
      ->type_name("DIR")
      ->check(kNotEmpty);
  // Each --interval takes exactly one value, so a sites file typed right after it is not taken for
  // a second level. Repeated options add up: "--interval 90 --interval 95" gives two levels.
  app.add_option("--interval", options.levels,
                 "Add the prediction intervals at this two-sided level, in percent (repeatable)")
      ->type_name("PERCENT")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->check(CLI::Validator(
          [](const std::string& value) {
            double percent = 0.0;
            const auto read = std::from_chars(value.data(), value.data() + value.size(), percent);
            // The whole value must be read, so "95%" is refused at the percent sign. The range is
            // written as a negated "inside" test because a NaN, which from_chars can read, fails
            // both comparisons and is refused too. 0 and 100 themselves are outside.
            if (read.ec != std::errc() || read.ptr != value.data() + value.size() ||
                !(percent > 0.0 && percent < 100.0)) {
              return "a level in percent between 0 and 100, not " + value;
            }
            return std::string();
          },
          ""));
  std::string layout = "long";
  app.add_option("--layout", layout,
                 "CSV records: long, one per site and return period, or wide, one per site")
      ->type_name("long|wide")
      ->check(CLI::IsMember({"long", "wide"}))
      ->capture_default_str();
  // Kept as typed and split only after the parse; the check has by then seen each value.
  std::vector<std::string> columns;
  app.add_option("--column", columns,
                 "Take the column HEADER of SITES.csv for FIELD (site, region, station, a "
                 "characteristic, x or y); repeatable")
      ->type_name("FIELD=HEADER")
      ->check(CLI::Validator(column_choice_problem, ""));
  std::string id;
  app.add_option("--id", id, "The key column of SITES.csv, which names the sites (default site)")
      ->type_name("HEADER")
      ->check(CLI::Validator(
          [](const std::string& value) {
            return trim_blanks(value).empty() ? "the header is empty" : "";
          },
          ""));
  app.add_flag("--decimal-comma", options.decimal_comma,
               "Read the numbers of SITES.csv with decimal commas (2,5)");
  std::string encoding;
  app.add_option("--encoding", encoding,
                 "The encoding of SITES.csv (found from the file by default)")
      ->type_name("utf-8|utf-16|utf-16le|utf-16be|cp1252")
      ->check(CLI::Validator(
          [](const std::string& value) {
            return encoding_named(value)
                       ? std::string()
                       : "one of " + std::string(kEncodingNames) + ", not " + value;
          },
          ""));
  std::string crs;
  // What this option accepts, and its help text, depend on whether the build can reproject.
  // Without that, a well-formed code other than EPSG:4326 is refused while the command line is
  // read, before any site is.
  app.add_option("--crs", crs,
                 std::string("The reference system of the coordinates, EPSG:4326 (WGS 84 "
                             "degrees) by default") +
                     (reprojection_available() ? "; others are reprojected to it for GeoJSON" : ""))
      ->type_name("EPSG:N")
      ->check(CLI::Validator(
          [](const std::string& value) -> std::string {
            const auto code = epsg_code(value);
            if (!code) return "EPSG:N, not " + value;
            if (*code != BatchOptions::kWgs84 && !reprojection_available()) {
              return "this build reprojects no coordinates: only EPSG:4326 (built without "
                     "PROJ; sudo apt-get install libproj-dev, then build again)";
            }
            return {};
          },
          ""));
  app.add_flag("--carry-as-text", options.carry_as_text,
               "Write every column of SITES.csv as text in JSON and GeoJSON");
  app.add_flag("-q,--quiet", options.quiet,
               "No progress bar and no notes: only the summary of sites not estimated");
  // Required, but --help and --version still work without it, since CLI11 handles them before it
  // looks for missing arguments.
  app.add_option("SITES.csv", options.sites_file, "The sites, one per row")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 also throws for --help and --version, with status 0. Here exit writes the text to out,
    // or the message of a refused command line to err.
    const int status = app.exit(error, out, err);
    // A help text that did not reach its output counts as a failure. CLI11's various error codes
    // are all turned into the one kUsageStatus.
    if (status == 0 && !written_out(out, err)) return kUsageStatus;
    return status == 0 ? 0 : kUsageStatus;
  }
  // The command line as given, the program's name first.
  options.arguments.assign(argv, argv + argc);
  // Checked after the parse, so a malformed level is reported as such before the missing library
  // is.
  if (!options.levels.empty() && !api::interval_levels_available()) {
    err << "floodfreq-batch: --interval needs the Student's t library, which this build was made "
           "without (install libboost-math-dev and build again)"
        << std::endl;
    return kUsageStatus;
  }
  options.format = format_named(format);
  // The check let through only a comma, a semicolon, "tab" or a tab character, so apart from the
  // word the first character is the delimiter. When the option is absent the field is left
  // untouched.
  if (!delimiter.empty()) options.delimiter = delimiter == "tab" ? '\t' : delimiter[0];
  options.layout = layout == "wide" ? RecordLayout::Wide : RecordLayout::Long;
  // The two options can come in either order, so they can be compared only once both are known.
  if (options.layout == RecordLayout::Wide && options.format != OutputFormat::Csv) {
    err << "--layout wide: only CSV records have layouts (a JSON site object and a GeoJSON "
           "feature hold every number of a site already)\nRun with --help for more "
           "information.\n";
    return kUsageStatus;
  }
  for (const std::string& value : columns) {
    // The check guarantees an equals sign, so the position is valid. The field is trimmed, but the
    // header keeps its blanks and capitals: "drainage_area = DA_SQMI" gives the header " DA_SQMI".
    const std::size_t equals = value.find('=');
    options.chosen_columns.emplace_back(trim_blanks(value.substr(0, equals)),
                                        value.substr(equals + 1));
  }
  // --id KEY is the same choice as --column site=KEY, added behind those of --column.
  if (!id.empty()) options.chosen_columns.emplace_back("site", id);
  if (!encoding.empty()) options.encoding = encoding_named(encoding);
  // The check has read the same text as a code, so there is a value to take.
  if (!crs.empty()) options.crs = *epsg_code(crs);
  return options;
}

}  // namespace floodfreq::batch
