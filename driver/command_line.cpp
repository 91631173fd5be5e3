// The console program's command line, its usage text and its version.
#include "driver/command_line.h"

#include <array>
#include <cstring>

#include "command_line/read_options.h"
#include "textio/channel.h"
#include "version/version.h"

namespace floodfreq {
namespace {

constexpr std::array<Option, 3> kOptions = {kHelpOption, kVersionOption, kDataOption};

}  // namespace

// Turns the options that read_options collected into one action. A problem is tested first, so a
// wrong command line never runs the dialog or passes for a request for help.
CommandLine parse_command_line(const std::vector<std::string_view>& arguments) {
  const GivenOptions given = read_options(arguments, kOptions);
  CommandLine line;
  if (!given.problem.empty()) {
    line.action = CommandLine::Action::Wrong;
    // Testing help before version gives it no precedence: `--version --help` must yield Version,
    // which relies on read_options leaving out whatever follows the deciding option.
    line.problem = given.problem;
  } else if (given.has(kHelpOption.name)) {
    line.action = CommandLine::Action::Help;
  } else if (given.has(kVersionOption.name)) {
    line.action = CommandLine::Action::Version;
  } else {
    // The folder is filled in for a run only, so `--data x --help` leaves it empty. Without
    // `--data` it is empty too, which stands for the working folder.
    line.data_folder = given.value(kDataOption.name).value_or("");
  }
  return line;
}

// Ends with its own line end, so that answer_without_dialog can append it straight after the
// problem's line.
std::string usage_text() {
  return "Usage: floodfreq [--data DIR]\n"
         "       floodfreq --help | --version\n"
         "\n"
         "Estimates flood-frequency discharges for a stream site without a gaging\n"
         "record, from regional regression equations. The program asks on the\n"
         "console for the name of a report file, then for each site its region,\n"
         "its watershed characteristics and optionally a nearby gaging station,\n"
         "and writes the estimates of eleven return periods to the console and\n"
         "to the report file.\n"
         "\n"
         "Data files, read from the working folder, or from DIR with --data:\n"
         "  mdregdat.txt       the regression data of the six regions\n"
         "  velkarratnew.dat   the gaging stations, for the proximity adjustment\n"
         "\n"
         "Options:\n"
         "  --data DIR   read the data files from the folder DIR\n"
         "  -h, --help   write this text and exit\n"
         "  --version    write the program's name and version and exit\n"
         "\n"
         "Exit status: 0 after the last site, 1 after a failure (reported on the\n"
         "error stream), 2 for a wrong command line.\n";
}

std::string version_text() {
  return std::string("floodfreq ") + kVersion + "\n";
}

int answer_without_dialog(const CommandLine& line, int out_fd, int error_fd) {
  if (line.action == CommandLine::Action::Wrong) {
    // The outcome of this write is not looked at: the status is 2 either way.
    write_fully(error_fd, "floodfreq: " + line.problem + "\n" + usage_text());
    return kWrongCommandLineStatus;
  }
  // Any action but Help gets the version text here, Run included, so the caller must keep Run
  // away, as main does.
  const int error =
      write_fully(out_fd, line.action == CommandLine::Action::Help ? usage_text() : version_text());
  if (error == 0) return 0;
  // A positive result is an errno value that strerror can word; a negative one has no such number
  // and gets a fixed reason.
  const std::string reason = error > 0 ? std::strerror(error) : "the write took nothing";
  write_fully(error_fd, "floodfreq: cannot write to the standard output: " + reason + "\n");
  return 1;
}

}  // namespace floodfreq
