// The SHA-256 digest of a regular file's content, as pins and records name
// data files by it.
#pragma once

#include <string>
#include <string_view>

namespace floodfreq {

/// The digest of one file, or why it could not be taken.
struct FileDigest {
  /// 64 lower-case hexadecimal digits; empty when the digest was not taken.
  std::string hex;
  /// The system's error number when the file could not be opened or read.
  int error = 0;
  /// What the file is when it is not a regular file ("a FIFO", see
  /// file_kind_words).
  std::string_view kind;

  bool ok() const { return !hex.empty(); }
  /// Why the digest was not taken, for messages: "not a regular file but a
  /// FIFO", or the system's words for the error.
  std::string reason() const;
};

/// The SHA-256 digest of the content of `path`, read only when it is a regular
/// file (links followed): a FIFO is never waited on, a device never read.
FileDigest sha256_of_regular_file(const char* path);

}  // namespace floodfreq
