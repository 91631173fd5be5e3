// floodfreq-check: checks the two data files of floodfreq and floodfreq-batch.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_files.h"
#include "check/finding_output.h"
#include "check/model_sanity.h"
#include "check/options.h"
#include "check/pin_writer.h"
#include "data/data_folder.h"
#include "textio/channel.h"
#include "version/version.h"

namespace {

// Writes each line whole before the next; false when the system refuses one.
bool write_lines(int fd, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    // The first refused line ends the writing; the lines after it are not tried.
    if (floodfreq::write_fully(fd, line) != 0) return false;
  }
  return true;
}

int run(int argc, char** argv) {
  using namespace floodfreq::check;
  // The program name is skipped only if there is one: with argc 0 the range is empty instead of
  // starting past its end.
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLine command = parse_command_line(arguments, floodfreq::kVersion);
  // Without options the command line has already settled the run: its texts are written and its
  // status returned, unless a write fails.
  if (!command.options) {
    const bool written =
        write_lines(STDOUT_FILENO, {command.output}) && write_lines(STDERR_FILENO, {command.error});
    return written ? command.status : kCannotCheck;
  }
  const CheckOptions& options = *command.options;
  const floodfreq::DataFilePaths files = floodfreq::DataFilePaths::in(options.folder);
  std::optional<PinWriter> pin;
  // The pin writer is set up before the check, so a refusal ends the run before any findings are
  // written.
  if (!options.write_pin.empty()) {
    pin.emplace(options.write_pin, files);
    if (!pin->refusal().empty()) {
      write_lines(STDERR_FILENO, {"floodfreq-check: " + pin->refusal() + "\n"});
      return kCannotCheck;
    }
  }
  // The note goes to standard error, which leaves standard output to the findings alone and the
  // JSON form parseable.
  if (!t_fit_available()) write_lines(STDERR_FILENO, {std::string(kNoTFitNote)});
  const CheckResult result = check_data_files(files.regression_data, files.station_ratios);
  const bool written =
      write_lines(STDOUT_FILENO,
                  options.format == OutputFormat::Json ? json_lines(result) : text_lines(result));
  if (!written) {
    write_lines(STDERR_FILENO, {"floodfreq-check: cannot write the findings\n"});
    return kCannotCheck;
  }
  // Once a pin is asked for, the pin's outcome decides the exit status in place of the check's
  // own. It is finished only after the findings are written out.
  if (!pin) return result.status;
  const PinWriter::Outcome outcome = pin->finish(result);
  if (!outcome.message.empty()) write_lines(STDERR_FILENO, {outcome.message});
  return outcome.status;
}

}  // namespace

int main(int argc, char** argv) {
  // A closed output is a failed write, not a silent kill.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    // Uses a fixed text and no write_lines, whose strings and vector would need memory just after
    // an allocation failed.
    std::fputs("floodfreq-check: not enough memory\n", stderr);
    return floodfreq::check::kCannotCheck;
  }
}
