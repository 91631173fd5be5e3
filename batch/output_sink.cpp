/*
 * Gathers text in a buffer and writes it to a file descriptor once a block is full; text short of
 * a block stays there until flush is called.
 */
#include "batch/output_sink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "batch/batch_failure.h"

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
  std::string_view rest = text_;
  while (!rest.empty()) {
    const ssize_t count = ::write(fd_, rest.data(), rest.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      throw BatchFailure{name_ + ": cannot write (" + std::strerror(errno) + ")"};
    }
    // A write may take only part of the text, so the loop goes on from what is left.
    rest.remove_prefix(static_cast<std::size_t>(count));
  }
  text_.clear();
}

}  // namespace floodfreq::batch
