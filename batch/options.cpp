#include "batch/options.h"

#include <CLI/CLI.hpp>

namespace floodfreq::batch {
namespace {

constexpr const char* kDescription =
    "Flood-frequency estimates for many ungaged sites from the regional regression "
    "equations: one record per site and return period on standard output.";

constexpr const char* kFooter = R"(SITES.csv has a header row naming its columns, in any order:
  site             an identifier of the site
  region           A, B, PR, PU, WC or EC, in any case
  drainage_area    square miles
  land_slope       ft/ft (region A)
  limestone        percent (B)
  basin_relief     feet (B, EC)
  forest           percent (PR)
  impervious_area  percent (PU, WC; at least 10 in PU)
  d_soils          percent (WC)
  a_soils          percent (EC)
  station          optional: a gaging station on the same stream, for the
                   proximity adjustment
Cells of characteristics that a site's region does not use stay empty.

Exit status: 0 when every site was estimated, 2 when some sites were not (each
has an error record naming its line), 1 when the sites file or a data file
cannot be read or the command line is wrong.)";

}  // namespace

std::variant<BatchOptions, int> parse_command_line(int argc, const char* const* argv,
                                                   std::ostream& out, std::ostream& err) {
  BatchOptions options;
  CLI::App app{kDescription, "floodfreq-batch"};
  app.footer(kFooter);
  app.set_version_flag("--version", std::string("floodfreq-batch ") + FLOODFREQ_VERSION);
  app.add_option("--data", options.data_folder,
                 "Folder of the data files mdregdat.txt and velkarratnew.dat")
      ->type_name("DIR")
      ->capture_default_str();
  std::string format = "csv";
  app.add_option("--format", format, "Output format: csv (RFC 4180) or json (one array)")
      ->type_name("csv|json")
      ->check(CLI::IsMember({"csv", "json"}))
      ->capture_default_str();
  app.add_option("--plot", options.plot_folder,
                 "Write a frequency-curve plot (SVG) of every site into this folder")
      ->type_name("DIR");
  app.add_option("SITES.csv", options.sites_file, "The sites, one per row")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error, out, err);
    return status == 0 ? 0 : kUsageStatus;
  }
  options.format = format == "json" ? OutputFormat::Json : OutputFormat::Csv;
  return options;
}

}  // namespace floodfreq::batch
