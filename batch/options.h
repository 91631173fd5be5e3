// The command line of floodfreq-batch and the options it gives a run.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "batch/input/text_decoding.h"
#include "batch/records/record_writer.h"

namespace floodfreq::batch {

/// What the command line asks of a batch.
struct BatchOptions {
  /// The folder of the two data files.
  std::string data_folder = ".";
  OutputFormat format = OutputFormat::Csv;
  /// The folder for one plot per site; empty for no plots.
  std::string plot_folder;
  /// The sites file; "-" for standard input.
  std::string sites_file;
  /// The field delimiter of the sites file; found from its header when none.
  std::optional<char> delimiter;
  /// The file the records go to; standard output when empty.
  std::string output_file;
  /// A pin of the data files (sha256sum's format) that they must match for
  /// the run to start; empty for none.
  std::string pin_file;
  /// The folder of the site report (an index and a page per site); empty for none.
  std::string report_folder;
  /// The command line as given, program name first, for the report's provenance.
  std::vector<std::string> arguments;
  /// The two-sided levels, percent, of the intervals asked beyond the four
  /// fixed ones, in the order asked.
  std::vector<double> levels;
  /// The columns chosen for fields (--column FIELD=HEADER, and --id HEADER as
  /// the field site), as given: field, then header.
  std::vector<std::pair<std::string, std::string>> chosen_columns;
  /// The CSV records' layout.
  RecordLayout layout = RecordLayout::Long;
  /// Whether the sites file's numbers are read with decimal commas; found
  /// from the file when not asked for.
  bool decimal_comma = false;
  /// The encoding of the sites file; found from the file when none is asked.
  std::optional<EncodingChoice> encoding;
  /// The EPSG code of the sites' coordinates (4326, WGS 84 degrees, by
  /// default).
  int crs = kWgs84;
  /// Whether JSON outputs write every carried column as text.
  bool carry_as_text = false;
  /// Whether the run writes nothing on the error stream but its summary and
  /// its failure (no progress bar, no notes).
  bool quiet = false;

  /// The EPSG code of WGS 84 longitude and latitude in degrees.
  static constexpr int kWgs84 = 4326;
};

/// Exit status of a command line that cannot be run.
inline constexpr int kUsageStatus = 1;

/// Reads the command line `floodfreq-batch [--data DIR]
/// [--format csv|json|jsonl|geojson] [--layout long|wide] [--delimiter ,|;|tab]
/// [--decimal-comma] [--encoding NAME] [--column FIELD=HEADER]... [--id HEADER]
/// [--crs EPSG:N] [--carry-as-text] [--quiet] [-o FILE] [--plot DIR] [--pin FILE]
/// [--report DIR] [--interval PERCENT]... SITES.csv`. --layout wide is for CSV
/// only; --crs other than EPSG:4326 only when the build can reproject (see
/// reprojection_available); --interval is refused with a note when the build
/// cannot give intervals at other levels. Returns the options, or the exit
/// status when the run ends here: after --help or --version (written to
/// `out`, status 0) or after a usage error (written to `err`, status
/// kUsageStatus).
std::variant<BatchOptions, int> parse_command_line(int argc, const char* const* argv,
                                                   std::ostream& out, std::ostream& err);

}  // namespace floodfreq::batch
