// Looking at a file's kind before it is read, and opening regular files only.
#include "textio/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace floodfreq {

std::string_view file_kind_words(mode_t mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "a file of an unknown kind";
}

std::string_view not_a_regular_file(const char* path) {
  struct stat status;
  if (::stat(path, &status) != 0 || S_ISREG(status.st_mode)) return {};
  return file_kind_words(status.st_mode);
}

RegularFileOpening open_regular_file(const char* path) {
  RegularFileOpening opening;
  struct stat status;
  if (::stat(path, &status) != 0) {
    opening.error = errno;
    return opening;
  }
  if (!S_ISREG(status.st_mode)) {
    opening.kind = file_kind_words(status.st_mode);
    return opening;
  }
  // Without waiting, should a FIFO have taken the file's place meanwhile.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    opening.error = errno;
    return opening;
  }
  if (::fstat(fd, &status) != 0) {
    opening.error = errno;
    ::close(fd);
    return opening;
  }
  if (!S_ISREG(status.st_mode)) {
    opening.kind = file_kind_words(status.st_mode);
    ::close(fd);
    return opening;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  opening.fd = fd;
  return opening;
}

}  // namespace floodfreq
