// IoFailure: the error numbers of failed reads, writes and opens, and what they mean.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace floodfreq {

/// Error numbers of failed reads, writes and opens.
enum ErrorNumber : int {
  kPermissionDenied = 9,  ///< a file the system refuses to open for the wanted access
  kEndOfFile = 24,        ///< a read finds no more lines
  kFileNotFound = 29,     ///< opening a file that must exist, or a file in a missing folder
  kOpenFailure = 30,      ///< any other refused open
  kWriteFailure = 38,     ///< the system refuses a write
  kReadFailure = 39,      ///< the system refuses a read
  kOutOfMemory = 41,      ///< the program cannot get the memory it needs
  kSyntaxError = 59,      ///< a free-form value holds a character that cannot belong to it
  kOutOfRange = 62,       ///< a free-form integer or repeat count beyond 32 bits
  kConversionError = 64,  ///< a fixed-width integer field holds a bad character
};

/// What error number `number` means ("end-of-file during read", ...).
std::string_view error_message(ErrorNumber number);

/// The channel number of the console streams, which have none of their own.
inline constexpr int kConsoleChannel = 0;

/// A read, write or open that failed, raised (thrown) by the channel it failed
/// on. Nothing catches it but a front end, which words it and ends the run or
/// the batch.
struct IoFailure {
  ErrorNumber number;
  /// The file channel's number (15, 16, 17), or kConsoleChannel.
  int channel = kConsoleChannel;
  /// The file's full path (empty when the name was empty); for a console
  /// stream, its name ("console input", "console output").
  std::string path;
  /// The line of the channel last taken before the failure; 0 when none was.
  std::int64_t line = 0;
  /// What the system, or the channel, said of the cause; empty when nothing.
  std::string detail;

  bool operator==(const IoFailure&) const = default;
};

/// The full path of the file `name`, as failures show it: absolute, with "."
/// and ".." taken out; `name` itself when it cannot be made absolute.
std::string full_path(std::string_view name);

}  // namespace floodfreq
