// The text of the error reports.
#include "driver/failure_text.h"

namespace floodfreq {
namespace {

// Gives the part that IoFailure reports and the out-of-memory report share, without a line end,
// since callers append to it.
std::string severe_prefix(ErrorNumber number) {
  std::string text = "floodfreq: severe (";
  text += std::to_string(static_cast<int>(number));
  text += "): ";
  text += error_message(number);
  return text;
}

// The console is shown by its stream name alone, without a channel number. For a file, an empty
// path becomes "(no name)", so the report never ends in a bare "file ".
std::string where(const IoFailure& failure) {
  if (failure.channel == kConsoleChannel) return failure.path;
  std::string text = "channel " + std::to_string(failure.channel) + ", file ";
  text += failure.path.empty() ? "(no name)" : failure.path;
  return text;
}

// The number of the run-time error report of each kind.
int error_number(MathKind kind) {
  switch (kind) {
    case MathKind::Domain:
      return 6201;
    case MathKind::Singularity:
      return 6202;
    case MathKind::Overflow:
      return 6203;
  }
  // Reached only by a value that is none of the three kinds above.
  return 6200;
}

}  // namespace

std::string failure_text(const IoFailure& failure) {
  std::string text = severe_prefix(failure.number);
  if (!failure.detail.empty()) text += " (" + failure.detail + ")";
  text += ", ";
  text += where(failure);
  text += '\n';
  return text;
}

// Starts with a line end, which gives the empty first line even when the cursor stands after an
// unfinished console line.
std::string failure_text(const MathFailure& failure) {
  std::string text = "\nrun-time error M";
  text += std::to_string(error_number(failure.kind));
  text += ": MATH\n- ";
  text += function_name(failure.function);
  text += ": ";
  text += kind_name(failure.kind);
  text += " error\n";
  return text;
}

// No channel or file is involved, so the shared prefix needs only its line end.
std::string out_of_memory_text() {
  return severe_prefix(kOutOfMemory) + "\n";
}

}  // namespace floodfreq
