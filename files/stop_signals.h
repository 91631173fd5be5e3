// The signals that stop a program (interrupt, termination, hang-up) and the
// temporary files they remove; a write beyond the file size limit as a failure.
#pragma once

#include <signal.h>

#include <cstddef>
#include <string>

namespace floodfreq {

/// Makes SIGINT, SIGTERM and SIGHUP remove every registered temporary file
/// (see TemporaryName) and then end the process by the same signal, so that
/// its parent sees it killed by that signal (a shell's status 128 + its
/// number); a signal ignored when the program starts, as under nohup, stays
/// ignored. Also ignores SIGXFSZ and SIGPIPE, so that a write beyond the file
/// size limit or to a closed pipe fails with an error number (EFBIG, EPIPE)
/// that the program reports like any other failed write, instead of killing it.
void install_stop_signals();

/// The stop signals held back for the lifetime of the object: a temporary
/// file is created and registered, or renamed or removed and unregistered, as
/// one step that no stop signal comes between. A signal that arrives meanwhile
/// is handled when the last holder ends.
class StopSignalsHeld {
 public:
  StopSignalsHeld();
  ~StopSignalsHeld();
  StopSignalsHeld(const StopSignalsHeld&) = delete;
  StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

/// The most temporary files registered at once: a batch has at most four
/// (the records', one plot's, the report's index and one of its pages); the
/// rest is room for the threads of a program that writes reports at once.
inline constexpr std::size_t kMostTemporaryNames = 16;

/// The registration of one temporary file's name: while it lasts, a stop
/// signal removes the file of that name. Register a name only once the file
/// is created, and end the registration only once it is renamed or removed,
/// both while the stop signals are held (see StopSignalsHeld). Threads may
/// register names at once.
class TemporaryName {
 public:
  /// Registers `path`, unless kMostTemporaryNames names are registered
  /// already or `path` is longer than a path can be (see registered()).
  explicit TemporaryName(const std::string& path);
  ~TemporaryName();
  TemporaryName(const TemporaryName&) = delete;
  TemporaryName& operator=(const TemporaryName&) = delete;

  /// Whether the name is registered; when not, the system's error number
  /// that says why (ENAMETOOLONG, or EMFILE for too many names at once).
  bool registered() const { return error_ == 0; }
  int error() const { return error_; }

 private:
  std::size_t slot_;
  int error_ = 0;
};

/// How many temporary names are registered now.
std::size_t registered_temporary_names();

}  // namespace floodfreq
