// The console program's command line: help, version and the data folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace floodfreq {

/// What the command line asks the console program to do.
struct CommandLine {
  enum class Action {
    /// Run the dialog.
    Run,
    /// Write the usage text to the standard output and end.
    Help,
    /// Write the program's name and version to the standard output and end.
    Version,
    /// The command line is wrong: `problem` says why.
    Wrong,
  };
  Action action = Action::Run;
  /// The folder the data files are read from; empty for the working folder.
  std::string data_folder;
  /// Why the command line is wrong, as one line without its line end.
  std::string problem;
};

/// Reads the arguments that follow the program's name: `-h` or `--help`,
/// `--version` and `--data DIR` (or `--data=DIR`), left to right. The first
/// `--help` or `--version` decides; any other argument (named with the option
/// it misspells), a `--data` without a folder or a second `--data` before it
/// makes the command line wrong.
CommandLine parse_command_line(const std::vector<std::string_view>& arguments);

/// The usage text: what the program does, its data files, its options and its
/// exit statuses, with its line ends.
std::string usage_text();

/// The program's name and version, with its line end.
std::string version_text();

/// Exit status for a wrong command line.
inline constexpr int kWrongCommandLineStatus = 2;

/// Answers a command line whose action is not Run: the usage text or the
/// version on `out_fd`, or for a wrong command line the problem and the usage
/// text on `error_fd`. Returns the exit status: 0, 2 for a wrong command line,
/// and 1 when the text could not be written whole (a closed or full output),
/// which is then reported on `error_fd`.
int answer_without_dialog(const CommandLine& line, int out_fd, int error_fd);

}  // namespace floodfreq
