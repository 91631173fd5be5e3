// The output of the records: text written to a descriptor in large blocks.
#pragma once

#include <string>

namespace floodfreq::batch {

/// A stream of text written to a descriptor in large blocks.
class OutputSink {
 public:
  /// A sink writing to `fd` (which it does not close); `name` names it in
  /// failure messages.
  OutputSink(int fd, std::string name);

  /// The text not yet written; append to it.
  std::string& text() { return text_; }
  /// Writes the text once enough of it has gathered.
  void write_when_full();
  /// Writes all the text. Throws BatchFailure when the system refuses a write.
  void flush();
  /// Whether a write was refused.
  bool failed() const { return failed_; }

 private:
  int fd_;
  std::string name_;
  std::string text_;
  bool failed_ = false;
};

}  // namespace floodfreq::batch
