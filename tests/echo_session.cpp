// The program with its console answers echoed to the console output, as a
// terminal shows them: the README's example session is this program's output.
#include <unistd.h>

#include <csignal>

#include "driver/program.h"

int main() {
  std::signal(SIGPIPE, SIG_IGN);
  floodfreq::keep_error_stream_number();
  floodfreq::Session session(STDIN_FILENO, STDOUT_FILENO, {}, floodfreq::AnswerEcho::On);
  return floodfreq::run_to_end(session, STDERR_FILENO);
}
