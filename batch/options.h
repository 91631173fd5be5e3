// The command line of floodfreq-batch and the options it gives a run.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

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
};

/// Exit status of a command line that cannot be run.
inline constexpr int kUsageStatus = 1;

/// Reads the command line `floodfreq-batch [--data DIR]
/// [--format csv|json|jsonl|geojson] [--delimiter ,|;|tab] [-o FILE] [--plot DIR]
/// [--pin FILE] [--report DIR] [--interval PERCENT]... SITES.csv`. --interval
/// is refused with a note when the build cannot give intervals at other
/// levels. Returns the options, or the exit status when the run ends here:
/// after --help or --version (written to `out`, status 0) or after a usage
/// error (written to `err`, status kUsageStatus).
std::variant<BatchOptions, int> parse_command_line(int argc, const char* const* argv,
                                                   std::ostream& out, std::ostream& err);

}  // namespace floodfreq::batch
