// floodfreq-batch: flood-frequency estimates for a file of sites.
#include <unistd.h>

#include <iostream>
#include <new>

#include "batch/batch_run.h"
#include "batch/options.h"
#include "files/stop_signals.h"

int main(int argc, char** argv) {
  // A closed output or the file size limit is reported as a failed write, not
  // a silent kill; an interrupt removes the temporary files before it ends
  // the run.
  floodfreq::install_stop_signals();
  const auto parsed = floodfreq::batch::parse_command_line(argc, argv, std::cout, std::cerr);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  try {
    return floodfreq::batch::run_batch(std::get<floodfreq::batch::BatchOptions>(parsed),
                                       STDOUT_FILENO, STDERR_FILENO);
  } catch (const std::bad_alloc&) {
    std::cerr << "floodfreq-batch: not enough memory\n";
    return floodfreq::batch::kCannotRun;
  }
}
