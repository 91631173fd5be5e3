// Byte sources of the sites reader: files, descriptors, texts and a read-ahead header line.
#include "batch/input/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "batch/common/batch_failure.h"

namespace floodfreq::batch {
namespace {

// Supplies bytes a block at a time from a path, an open descriptor, a text in memory, or another
// source whose beginning has been buffered. A read returns how many bytes it placed, possibly
// fewer than asked, and 0 marks the end. Failed opens and reads leave as BatchFailure with the
// system's error text, and the buffering source lets its inner source's failures through.
[[noreturn]] void fail(const std::string& path, std::string_view what, int error) {
  throw BatchFailure{path + ": " + std::string(what) + " (" + std::strerror(error) + ")"};
}

}  // namespace

FileSource::FileSource(const std::string& path)
    : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (fd_ < 0) fail(path_, "cannot open the file", errno);
  struct stat status;
  // A folder can be opened read-only on POSIX systems, so it has to be caught here and not by the
  // open above.
  if (::fstat(fd_, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd_);
    // The destructor does not run when a constructor throws, hence the close first. No call has
    // set errno for this case, so the code is given outright.
    fail(path_, "cannot read the file", EISDIR);
  }
}

FileSource::~FileSource() {
  ::close(fd_);
}

std::size_t FileSource::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t count = ::read(fd_, buffer, size);
    if (count >= 0) return static_cast<std::size_t>(count);
    // EINTR means a signal came before any byte was read, so the same read is tried again.
    if (errno != EINTR) fail(path_, "cannot read the file", errno);
  }
}

std::size_t DescriptorSource::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t count = ::read(fd_, buffer, size);
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno != EINTR) fail(name_, "cannot read the file", errno);
  }
}

namespace {

// Whether `text` holds `lines` line ends, each after a character other than
// a blank, a tab or a line end.
bool holds_lines(std::string_view text, int lines) {
  for (int l = 0; l < lines; ++l) {
    const std::size_t content = text.find_first_not_of(" \t\r\n");
    if (content == std::string_view::npos) return false;
    const std::size_t end = text.find_first_of("\r\n", content);
    if (end == std::string_view::npos) return false;
    // The line end stays in front, where the next search passes over it, so CR LF and blank lines
    // add nothing: "a\r\n\nb\n" holds two lines.
    text.remove_prefix(end);
  }
  return true;
}

}  // namespace

HeadedSource::HeadedSource(ByteSource& source, int lines) : source_(source) {
  char block[1 << 12];
  while (head_.size() < kMostHeadBytes && !holds_lines(head_, lines)) {
    const std::size_t count =
        source_.read(block, std::min(sizeof block, kMostHeadBytes - head_.size()));
    if (count == 0) {
      whole_ = true;
      break;
    }
    head_.append(block, count);
  }
}

std::size_t HeadedSource::read(char* buffer, std::size_t size) {
  if (taken_ < head_.size()) {
    // A read that reaches the end of the head returns short; the next call goes on with the
    // source.
    const std::size_t count = std::min(size, head_.size() - taken_);
    std::memcpy(buffer, head_.data() + taken_, count);
    taken_ += count;
    return count;
  }
  return source_.read(buffer, size);
}

std::size_t TextSource::read(char* buffer, std::size_t size) {
  const std::size_t count = std::min(size, text_.size());
  // An empty view may hold a null pointer, which memcpy must not be given even for 0 bytes.
  if (count > 0) std::memcpy(buffer, text_.data(), count);
  text_.remove_prefix(count);
  return count;
}

}  // namespace floodfreq::batch
