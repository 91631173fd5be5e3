/*
 * Reads and writes whole files through POSIX descriptors, keeping the content in one string.
 * Failures go through fail, which throws a BatchFailure with the path and the system's error text.
 * Descriptor closes the file on each way out, a throw included, while the writer closes it by hand
 * to learn whether that worked.
 */
#include "batch/input/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "batch/common/batch_failure.h"
#include "textio/channel.h"

namespace floodfreq::batch {
namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, reporting a failed close.
  bool close() {
    const int fd = fd_;
    // Cleared before the close, so the destructor cannot close the same number again.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Takes the errno value as an argument, so that building the message cannot change it.
[[noreturn]] void fail(const std::string& path, std::string_view what, int error) {
  throw BatchFailure{path + ": " + std::string(what) + " (" + std::strerror(error) + ")"};
}

}  // namespace

std::string read_text_file(const std::string& path) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) fail(path, "cannot open the file", errno);
  struct stat status;
  // A directory can be opened for reading, so it is refused here. If fstat itself fails, the read
  // below decides.
  if (::fstat(file.get(), &status) == 0 && S_ISDIR(status.st_mode)) {
    fail(path, "cannot read the file", EISDIR);
  }
  std::string content;
  char block[1 << 16];
  for (;;) {
    const ssize_t count = ::read(file.get(), block, sizeof block);
    if (count == 0) break;
    if (count < 0) {
      // A signal came before any byte was read, so the read is simply tried again.
      if (errno == EINTR) continue;
      fail(path, "cannot read the file", errno);
    }
    content.append(block, static_cast<std::size_t>(count));
  }
  return content;
}

void write_text_file(const std::string& path, std::string_view content) {
  Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (file.get() < 0) fail(path, "cannot create the file", errno);
  if (const int error = write_fully(file.get(), content)) {
    // A negative result carries no errno value and is reported as a full disk.
    fail(path, "cannot write the file", error < 0 ? ENOSPC : error);
  }
  if (!file.close()) fail(path, "cannot write the file", errno);
}

}  // namespace floodfreq::batch
