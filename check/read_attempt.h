// Reads of a data file that fail as a session would: the error number and the line reached.
#pragma once

#include <cstdint>
#include <optional>

#include "textio/io_failure.h"

namespace floodfreq::check {

/// A read of a data file that failed as it would end a session: the error
/// number and the line the channel had reached.
struct ReadFailure {
  ErrorNumber number;
  std::int64_t line = 0;
};

/// The read failure being handled; any other exception goes on. Only for use
/// inside a catch block.
ReadFailure failure_being_handled();

/// Runs `read`, a read from one of the program's readers, and gives the failure
/// it raised, or nothing when it succeeded.
template <typename Read>
std::optional<ReadFailure> attempt(Read&& read) {
  try {
    read();
  } catch (...) {
    return failure_being_handled();
  }
  return std::nullopt;
}

/// A failure that is not the file's fault: the file cannot be opened, or the
/// system refuses to read it.
bool is_unreadable_file(const ReadFailure& failure);

}  // namespace floodfreq::check
