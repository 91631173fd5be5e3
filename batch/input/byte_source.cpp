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

[[noreturn]] void fail(const std::string& path, std::string_view what, int error) {
  throw BatchFailure{path + ": " + std::string(what) + " (" + std::strerror(error) + ")"};
}

}  // namespace

FileSource::FileSource(const std::string& path)
    : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (fd_ < 0) fail(path_, "cannot open the file", errno);
  struct stat status;
  if (::fstat(fd_, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd_);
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
    if (errno != EINTR) fail(path_, "cannot read the file", errno);
  }
}

std::size_t TextSource::read(char* buffer, std::size_t size) {
  const std::size_t count = std::min(size, text_.size());
  if (count > 0) std::memcpy(buffer, text_.data(), count);
  text_.remove_prefix(count);
  return count;
}

}  // namespace floodfreq::batch
