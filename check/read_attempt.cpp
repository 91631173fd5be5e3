// Read attempts of the checker and the failures they catch.
#include "check/read_attempt.h"

#include "textio/io_failure.h"

namespace floodfreq::check {

ReadFailure failure_being_handled() {
  try {
    throw;
  } catch (const IoFailure& failure) {
    return {failure.number, failure.line};
  }
}

bool is_unreadable_file(const ReadFailure& failure) {
  switch (failure.number) {
    case kPermissionDenied:
    case kFileNotFound:
    case kOpenFailure:
    case kReadFailure:
    case kOutOfMemory:
      return true;
    default:
      return false;
  }
}

}  // namespace floodfreq::check
