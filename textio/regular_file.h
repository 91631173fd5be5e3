// Files that must be regular ones (data files, pinned files, output files):
// their kind as messages name it, and opening one without waiting on a FIFO.
#pragma once

#include <sys/types.h>

#include <string_view>

namespace floodfreq {

/// The kind of file that the mode `mode` (st_mode) tells, as messages name it:
/// "a regular file", "a folder", "a FIFO", "a socket", "a character device",
/// "a block device", "a symbolic link" or "a file of an unknown kind".
std::string_view file_kind_words(mode_t mode);

/// What `path` is, links followed, when it exists and is not a regular file
/// (see file_kind_words); empty when it is a regular file, and also when there
/// is no file to look at, which opening it then reports. Nothing is opened, so
/// a FIFO is never waited on and a device never read.
std::string_view not_a_regular_file(const char* path);

/// A file opened by open_regular_file.
struct RegularFileOpening {
  /// The descriptor, open for reading; -1 when the file was not opened.
  int fd = -1;
  /// The system's error number when `path` could not be opened (or looked at).
  int error = 0;
  /// What the file is when it is not a regular file (see file_kind_words).
  std::string_view kind;

  bool ok() const { return fd >= 0; }
};

/// Opens `path` for reading only when it is a regular file (links followed).
/// A file of another kind (a FIFO, a device such as /dev/zero, a folder) is
/// not opened, or is closed at once when it took the place of a regular file
/// between the look and the opening, and the opening tells its kind.
RegularFileOpening open_regular_file(const char* path);

}  // namespace floodfreq
