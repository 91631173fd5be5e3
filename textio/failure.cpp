/*
 * Composes the final report of a failed run and throws it as a RunEnd with status 1, so the stack
 * unwinds before the run ends. Callers get no return from either failure function. Each report
 * carries its own line ends.
 */
#include "textio/failure.h"

#include <string>

#include "textio/run_end.h"

namespace floodfreq {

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
    case kSyntaxError:
      return "syntax error in a free-form value";
    case kOutOfRange:
      return "number out of range in a free-form value";
    case kConversionError:
      return "input conversion error";
  }
  // Reached for a number outside the enumerators, which an enum over int can hold.
  return "input/output error";
}

void io_failure(ErrorNumber number, std::string_view where, std::string_view detail) {
  std::string report = "floodfreq: severe (";
  report += std::to_string(static_cast<int>(number));
  report += "): ";
  report += error_message(number);
  // With the detail "a FIFO", number 30 reads "severe (30): open failure (a FIFO), " and then the
  // place; without one, the parentheses go too.
  if (!detail.empty()) {
    report += " (";
    report += detail;
    report += ')';
  }
  report += ", ";
  report += where;
  report += '\n';
  throw RunEnd{1, std::move(report)};
}

void math_failure(std::string_view function, std::string_view kind, int number) {
  std::string report = "\nrun-time error M";
  report += std::to_string(number);
  report += ": MATH\n- ";
  report += function;
  report += ": ";
  report += kind;
  report += " error\n";
  throw RunEnd{1, std::move(report)};
}

}  // namespace floodfreq
