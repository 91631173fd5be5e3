// The records' output sink and its writes.
#include "batch/records/output_sink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "batch/common/batch_failure.h"
#include "files/error_text.h"
#include "textio/channel.h"

namespace floodfreq::batch {
namespace {

// Small enough to stay in the processor's cache while it fills.
constexpr std::size_t kBlock = 1 << 17;

}  // namespace

OutputSink::OutputSink(int fd, std::string name) : fd_(fd), name_(std::move(name)) {
  text_.reserve(kBlock + kBlock / 4);
}

void OutputSink::write_when_full() {
  if (text_.size() >= kBlock) flush();
}

void OutputSink::flush() {
  if (const int error = write_fully(fd_, text_)) {
    failed_ = true;
    throw BatchFailure{name_ + ": cannot write (" +
                       (error < 0 ? std::string("nothing was written") : error_text(error)) + ")"};
  }
  text_.clear();
}

}  // namespace floodfreq::batch
