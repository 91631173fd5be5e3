// The command line of floodfreq-check and its --help text.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace floodfreq::check {

/// How the findings are written.
enum class OutputFormat { Text, Json };

/// What the command line asks for.
struct CheckOptions {
  /// The folder of the data files; empty for the working folder.
  std::string folder;
  OutputFormat format = OutputFormat::Text;
  /// The pin file to write for data files found without error; empty for none.
  std::string write_pin;
};

/// The command line taken apart: options to check with, or an exit status with
/// what to write first (the help or version on the output, or a complaint on
/// the error stream).
struct CommandLine {
  std::optional<CheckOptions> options;
  int status = 0;
  std::string output;
  std::string error;
};

/// Takes apart the arguments after the program name: --data DIR (or
/// --data=DIR), --format text|json (or --format=...), --write-pin FILE (or
/// --write-pin=FILE), -h/--help, --version, with the option reader of
/// command_line/ (an option given twice is refused, an unknown argument named
/// with the option it misspells).
CommandLine parse_command_line(std::span<const std::string_view> arguments,
                               std::string_view version);

/// The text of --help, with the tolerances of the covariance checks.
std::string help_text();

}  // namespace floodfreq::check
