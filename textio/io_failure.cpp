// I/O failures and their messages.
#include "textio/io_failure.h"

#include <filesystem>
#include <system_error>

namespace floodfreq {

// Gives a failure its wording: a fixed text for its error number, and a file path made absolute.
// The returned views point at string literals, so they stay valid for the whole run.
std::string_view error_message(ErrorNumber number) {
  switch (number) {
    case kPermissionDenied:
      return "permission to access file denied";
    case kEndOfFile:
      return "end-of-file during read";
    case kFileNotFound:
      return "file not found";
    case kOpenFailure:
      return "open failure";
    case kWriteFailure:
      return "error during write";
    case kReadFailure:
      return "error during read";
    case kOutOfMemory:
      return "insufficient memory";
    case kSyntaxError:
      return "syntax error in a free-form value";
    case kOutOfRange:
      return "number out of range in a free-form value";
    case kConversionError:
      return "input conversion error";
  }
  // Reached only by a value outside the enumerators, which the enum's int type can hold.
  return "input/output error";
}

std::string full_path(std::string_view name) {
  if (name.empty()) return {};
  std::error_code error;
  const std::filesystem::path path =
      std::filesystem::absolute(std::filesystem::path(std::string(name)), error);
  if (error) return std::string(name);
  // Works on the text alone: "/a/b/../c" becomes "/a/c" even if no such file exists, and symbolic
  // links are not followed.
  return path.lexically_normal().string();
}

}  // namespace floodfreq
