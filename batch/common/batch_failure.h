// BatchFailure: the failure that stops a whole batch, with the file and line to blame.
#pragma once

#include <string>

namespace floodfreq::batch {

/// A failure that stops the whole batch before or while it runs: the sites file
/// or a data file cannot be read, or the output cannot be written. `message`
/// names the file (and its line where one is to blame) and the reason.
struct BatchFailure {
  std::string message;
};

}  // namespace floodfreq::batch
