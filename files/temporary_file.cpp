// Temporary files: created exclusively under a short name, registered with the
// stop signals' handler, renamed or removed.
#include "files/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace floodfreq {
namespace {

// Numbers tried for a free name before giving up.
constexpr int kAttempts = 1000;

std::string temporary_name(const std::string& folder, int attempt) {
  std::string name = folder;
  if (!name.empty() && !name.ends_with('/')) name += '/';
  name += kTemporaryPrefix;
  name += std::to_string(::getpid());
  name += '-';
  name += std::to_string(attempt);
  return name;
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string& folder) : error_(EEXIST) {
  for (int attempt = 1; attempt <= kAttempts && error_ == EEXIST; ++attempt) {
    path_ = temporary_name(folder, attempt);
    const StopSignalsHeld held;
    // Exclusive creation: an existing file or link of the name is never opened.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0) {
      error_ = errno;
      continue;
    }
    error_ = 0;
    name_.emplace(path_);
    if (!name_->registered()) {
      // A file that a stop signal would leave behind is not made at all.
      error_ = name_->error();
      name_.reset();
      ::close(fd_);
      ::unlink(path_.c_str());
      fd_ = -1;
    }
  }
}

TemporaryFile::~TemporaryFile() {
  remove();
}

void TemporaryFile::remove() {
  const StopSignalsHeld held;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (name_) {
    ::unlink(path_.c_str());
    name_.reset();
  }
}

int TemporaryFile::close_and_rename(const std::string& target) {
  if (!name_) return error_ != 0 ? error_ : EBADF;
  const int fd = fd_;
  fd_ = -1;
  int error = ::close(fd) == 0 ? 0 : errno;
  const StopSignalsHeld held;
  if (error == 0 && std::rename(path_.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    remove();
    return error;
  }
  name_.reset();
  return 0;
}

}  // namespace floodfreq
