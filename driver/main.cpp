// floodfreq: the console program's entry.
#include <unistd.h>

#include <csignal>
#include <string_view>
#include <vector>

#include "driver/command_line.h"
#include "driver/program.h"

int main(int argc, char** argv) {
  // A console that goes away is reported as a failed write, not a silent kill.
  std::signal(SIGPIPE, SIG_IGN);
  floodfreq::keep_error_stream_number();
  const floodfreq::CommandLine line =
      floodfreq::parse_command_line(std::vector<std::string_view>(argv + 1, argv + argc));
  if (line.action != floodfreq::CommandLine::Action::Run) {
    return floodfreq::answer_without_dialog(line, STDOUT_FILENO, STDERR_FILENO);
  }
  floodfreq::Session session(STDIN_FILENO, STDOUT_FILENO, line.data_folder);
  return floodfreq::run_to_end(session, STDERR_FILENO);
}
