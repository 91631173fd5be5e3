// A file written under a temporary name and renamed into place when complete.
#pragma once

#include <string>

namespace floodfreq::batch {

/// A file written under a temporary name beside its final one and renamed
/// into place when complete, so that the final name never holds part of a
/// file: until commit(), a file already there keeps its content, and a
/// ReplacingFile destroyed without commit() removes its temporary file.
class ReplacingFile {
 public:
  /// Creates the temporary file in the folder of `path`. Throws BatchFailure
  /// naming `path` when it cannot be created.
  explicit ReplacingFile(std::string path);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  /// The descriptor of the temporary file, open for writing.
  int fd() const { return fd_; }
  /// The final name.
  const std::string& path() const { return path_; }

  /// Closes the temporary file and renames it to the final name. Throws
  /// BatchFailure naming the final name when either fails (the temporary file
  /// is then removed).
  void commit();

 private:
  void discard();

  std::string path_;
  std::string temporary_;
  int fd_ = -1;
};

}  // namespace floodfreq::batch
