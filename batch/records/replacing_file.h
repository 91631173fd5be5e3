// The records' output file, written under a temporary name beside the file it
// replaces and renamed into place only when complete.
#pragma once

#include <memory>
#include <string>

#include "files/temporary_file.h"

namespace floodfreq::batch {

/// A file written under a temporary name (see TemporaryFile) beside the file
/// it replaces and renamed into place when complete, so that the final name
/// never holds part of a file: until commit(), a file already there keeps its
/// content, and a ReplacingFile destroyed without commit() removes its
/// temporary file. Only a regular file or a name that does not exist yet is
/// replaced; a link of the name is written through to the regular file it
/// leads to. The file that replaces another keeps its mode and, where the
/// system allows, its owner and group.
class ReplacingFile {
 public:
  /// Looks at `path` and creates the temporary file beside the file to
  /// replace. Throws BatchFailure naming `path` when it names a folder, a
  /// FIFO, a socket or a device, a link to anything but a regular file (to
  /// nothing at all, say), or a read-only file (one without a write bit in its
  /// mode, for the superuser too), or when the temporary file cannot be
  /// created. Nothing is opened but the temporary file.
  explicit ReplacingFile(std::string path);

  /// The descriptor of the temporary file, open for writing.
  int fd() const { return temporary_->fd(); }
  /// The name given.
  const std::string& path() const { return path_; }
  /// The file replaced at commit(): the name given, or the regular file that
  /// a link of that name leads to.
  const std::string& target() const { return target_; }

  /// Closes the temporary file and renames it to target(). Throws
  /// BatchFailure naming the file when either fails (the temporary file is
  /// then removed).
  void commit();

 private:
  std::string path_;
  std::string target_;
  std::unique_ptr<TemporaryFile> temporary_;
};

}  // namespace floodfreq::batch
