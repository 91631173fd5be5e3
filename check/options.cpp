// The command line of floodfreq-check.
#include "check/options.h"

#include <array>

#include "check/check_files.h"
#include "check/covariance_check.h"
#include "command_line/read_options.h"

namespace floodfreq::check {
namespace {

// Turns the arguments into a CommandLine that holds either options to check with or a status and a
// text to write. The option reader works from the table of options; parse_command_line then
// settles the outcome in a fixed order: a problem first, then help, then version, then the options
// themselves. The usage line is shared, so a refusal and the help text open their description of
// the syntax alike.
constexpr std::string_view kUsage =
    "Usage: floodfreq-check [--data DIR] [--format text|json] [--write-pin FILE]\n";

// Leaves `options` empty, which tells a refused line from one to check with; the complaint goes to
// `error`, not `output`.
CommandLine refused(const std::string& complaint) {
  CommandLine line;
  line.status = kCannotCheck;
  line.error = "floodfreq-check: " + complaint + "\n" + std::string(kUsage) +
               "Try 'floodfreq-check --help' for more.\n";
  return line;
}

// parse_command_line compares the value with "json" alone and takes all else as text, so a format
// added here also needs a case there.
constexpr std::array<std::string_view, 2> kFormats = {"text", "json"};
// The names of --format and --write-pin are spelled again where parse_command_line looks them up;
// change both together.
constexpr std::array<Option, 5> kOptions = {
    kHelpOption,
    kVersionOption,
    kDataOption,
    Option{"--format", {}, "text or json", kFormats},
    Option{"--write-pin", {}, "a file name"},
};

}  // namespace

CommandLine parse_command_line(std::span<const std::string_view> arguments,
                               std::string_view version) {
  const GivenOptions given = read_options(arguments, kOptions);
  // Comes before the help test, so a problem the reader reports wins even when --help is given
  // too.
  if (!given.problem.empty()) return refused(given.problem);
  if (given.has(kHelpOption.name)) return {std::nullopt, 0, help_text(), {}};
  if (given.has(kVersionOption.name)) {
    return {std::nullopt, 0, "floodfreq-check " + std::string(version) + "\n", {}};
  }
  CheckOptions options;
  options.folder = given.value(kDataOption.name).value_or("");
  // Without --format the value is empty and equals no string, so the choice falls to Text.
  options.format = given.value("--format") == "json" ? OutputFormat::Json : OutputFormat::Text;
  options.write_pin = given.value("--write-pin").value_or("");
  return {options, 0, {}, {}};
}

std::string help_text() {
  // The text below spells the tolerances out as 1e-4 and -1e-5; a changed constant stops the build
  // here until the text is brought into line.
  static_assert(kSymmetryTolerance == 1e-4 && kSemidefiniteTolerance == 1e-5,
                "the help text states the tolerances of the covariance checks");
  return std::string(kUsage) +
         "\n"
         "Checks the data files of floodfreq and floodfreq-batch: DIR/mdregdat.txt (the\n"
         "regression data file) and DIR/velkarratnew.dat (the station-ratio file), read\n"
         "with the programs' own readers. Every finding is one line\n"
         "  FILE:LINE:COLUMN: error|warning: message [code]\n"
         "(FILE:LINE: for a whole line, FILE: for the whole file), ordered by file and\n"
         "line, then a summary line \"N errors, M warnings\".\n"
         "\n"
         "Options:\n"
         "  --data DIR          the folder of the data files (default: the working folder)\n"
         "  --format text|json  text lines (the default), or a JSON array of objects with\n"
         "                      the members file, line, column, severity, code and message\n"
         "  --write-pin FILE    when the check finds no error (warnings allowed), write\n"
         "                      FILE in the format of sha256sum: the digests of the two\n"
         "                      data files, for floodfreq-batch --pin FILE\n"
         "  -h, --help          write this text and exit\n"
         "  --version           write the program's name and version and exit\n"
         "\n"
         "Covariance matrices: entries (r,c) and (c,r) are the same when they differ by at\n"
         "most a relative tolerance of 1e-4 of the larger in magnitude; a matrix is positive\n"
         "semidefinite when its smallest eigenvalue, computed in double precision by Jacobi\n"
         "rotations, is no lower than -1e-5 times its largest in magnitude.\n"
         "\n"
         "Exit status: 0 no errors (warnings allowed), 1 errors found, 2 a file cannot be\n"
         "read at all, the command line is wrong, or the pin asked for cannot be written.\n";
}

}  // namespace floodfreq::check
