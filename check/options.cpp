// The command line of floodfreq-check.
#include "check/options.h"

#include "check/check_files.h"
#include "check/covariance_check.h"

namespace floodfreq::check {
namespace {

constexpr std::string_view kUsage =
    "Usage: floodfreq-check [--data DIR] [--format text|json] [--write-pin FILE]\n";

CommandLine refused(const std::string& complaint) {
  CommandLine line;
  line.status = kCannotCheck;
  line.error = "floodfreq-check: " + complaint + "\n" + std::string(kUsage) +
               "Try 'floodfreq-check --help' for more.\n";
  return line;
}

// The value of option `name` at `arguments[i]`: after its '=' or the next
// argument, which `i` then moves to. Nothing when there is none.
std::optional<std::string_view> option_value(std::span<const std::string_view> arguments,
                                             std::size_t& i, std::string_view name) {
  const std::string_view argument = arguments[i];
  if (argument.size() > name.size() && argument[name.size()] == '=') {
    return argument.substr(name.size() + 1);
  }
  if (i + 1 >= arguments.size()) return std::nullopt;
  return arguments[++i];
}

bool is_option(std::string_view argument, std::string_view name) {
  return argument == name || (argument.starts_with(name) && argument.size() > name.size() &&
                              argument[name.size()] == '=');
}

}  // namespace

CommandLine parse_command_line(std::span<const std::string_view> arguments,
                               std::string_view version) {
  CheckOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "-h" || argument == "--help") return {std::nullopt, 0, help_text(), {}};
    if (argument == "--version") {
      return {std::nullopt, 0, "floodfreq-check " + std::string(version) + "\n", {}};
    }
    if (is_option(argument, "--data")) {
      const auto folder = option_value(arguments, i, "--data");
      if (!folder || folder->empty()) return refused("--data needs a folder");
      options.folder = std::string(*folder);
    } else if (is_option(argument, "--format")) {
      const auto format = option_value(arguments, i, "--format");
      if (format == "text") {
        options.format = OutputFormat::Text;
      } else if (format == "json") {
        options.format = OutputFormat::Json;
      } else {
        return refused("--format needs text or json");
      }
    } else if (is_option(argument, "--write-pin")) {
      const auto file = option_value(arguments, i, "--write-pin");
      if (!file || file->empty()) return refused("--write-pin needs a file name");
      options.write_pin = std::string(*file);
    } else {
      return refused("unexpected argument '" + std::string(argument) + "'");
    }
  }
  return {options, 0, {}, {}};
}

std::string help_text() {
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
         "                      data files (sha256sum -c FILE tells whether they changed)\n"
         "  -h, --help          show this help and exit\n"
         "  --version           show the version and exit\n"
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
