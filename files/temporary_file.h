// A file written under a short temporary name in a folder, then renamed into
// place when complete; removed otherwise, also when a stop signal ends the run.
#pragma once

#include <optional>
#include <string>

#include "files/stop_signals.h"

namespace floodfreq {

/// The beginning of every temporary file name of a run: short, so that a
/// folder's temporary name is no longer than about 30 characters, whatever
/// the length of the final name.
inline constexpr std::string_view kTemporaryPrefix = ".floodfreq-";

/// A new file of a folder, under the name .floodfreq-PID-N (N the first
/// number from 1 that no file of the folder has), open for writing, that a
/// stop signal removes (see install_stop_signals) until it is renamed.
class TemporaryFile {
 public:
  /// Creates the file in `folder` (the working folder when empty) with the
  /// mode 0666 less the umask, never opening a file or a link already there.
  /// error() says whether it could not be created.
  explicit TemporaryFile(const std::string& folder);
  /// Removes the file unless it was renamed.
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  /// 0 when the file was created, otherwise the system's error number.
  int error() const { return error_; }
  /// The descriptor open for writing; -1 when the file was not created.
  int fd() const { return fd_; }
  /// The temporary name, in the folder given.
  const std::string& path() const { return path_; }

  /// Closes the file and renames it to `target`, replacing what `target`
  /// names (a link of that name, not what it points to). Returns 0, or the
  /// error number of the step that failed, the file then removed.
  int close_and_rename(const std::string& target);

 private:
  void remove();

  std::string path_;
  int fd_ = -1;
  int error_ = 0;
  std::optional<TemporaryName> name_;
};

}  // namespace floodfreq
