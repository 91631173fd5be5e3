#pragma once

#include <string_view>

namespace floodfreq {

/// Error numbers of the failure reports.
enum ErrorNumber : int {
  kPermissionDenied = 9,  ///< a file the system refuses to open for the wanted access
  kEndOfFile = 24,        ///< a read finds no more lines
  kFileNotFound = 29,     ///< opening a file that must exist, or a file in a missing folder
  kOpenFailure = 30,      ///< any other refused open
  kWriteFailure = 38,     ///< the system refuses a write
  kReadFailure = 39,      ///< the system refuses a read
  kSyntaxError = 59,      ///< a free-form value holds a character that cannot belong to it
  kOutOfRange = 62,       ///< a free-form integer or repeat count beyond 32 bits
  kConversionError = 64,  ///< a fixed-width integer field holds a bad character
};

/// Message of each error number (the text after "severe (NN): ").
std::string_view error_message(ErrorNumber number);

/// Ends the run after a failed read, write or open. `where` names the channel
/// ("channel 15, file /full/path" or "console input"). Writes the one-line report
/// "floodfreq: severe (NN): <message>, <where>"; `detail`, when given, follows the
/// message in parentheses.
[[noreturn]] void io_failure(ErrorNumber number, std::string_view where,
                             std::string_view detail = {});

/// Ends the run after a mathematical function met an argument outside its
/// range, with the three-line report: an empty line, "run-time error M<number>:
/// MATH" and "- <function>: <kind> error".
[[noreturn]] void math_failure(std::string_view function, std::string_view kind, int number);

}  // namespace floodfreq
