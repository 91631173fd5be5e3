#include <unistd.h>

#include <csignal>

#include "driver/program.h"

int main() {
  // A console that goes away is reported as a failed write, not a silent kill.
  std::signal(SIGPIPE, SIG_IGN);
  floodfreq::keep_error_stream_number();
  floodfreq::Session session(STDIN_FILENO, STDOUT_FILENO);
  return floodfreq::run_to_end(session, STDERR_FILENO);
}
