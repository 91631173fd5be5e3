#pragma once

#include <string>

namespace floodfreq {

/// The end of a run, carried from wherever the run ends to the program entry.
///
/// Every way the run can end (the orderly end, a failed read, write or open, a
/// mathematical function out of range) throws one of these. The program entry
/// catches it, writes `report` to the standard error stream, closes every channel
/// and exits with `status`. Lines already written stay written: every channel
/// hands each line to the system before the next operation.
struct RunEnd {
  /// Exit status of the process: 0 for the orderly end, 1 after a failure.
  int status = 0;
  /// The error report for the standard error stream, complete with line ends;
  /// empty for the orderly end.
  std::string report;
};

/// The orderly, silent end of the run: nothing is written, every file is closed
/// by the program entry, and the exit status is 0.
[[noreturn]] void end_program();

}  // namespace floodfreq
