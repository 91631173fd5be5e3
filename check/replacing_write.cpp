// Writes a file under a temporary name beside it, then renames it into place.
#include "check/replacing_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "textio/channel.h"

namespace floodfreq::check {
namespace {

// The file that `path` stands for: the file a symbolic link leads to, else
// `path` itself.
std::string final_path(const std::string& path) {
  struct stat status;
  if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates a new file of the folder `folder`; its descriptor, or -1 with errno set.
int create_temporary(const std::string& folder, std::string& name) {
  for (int n = 1; n <= 1000; ++n) {
    name = folder + "/.floodfreq-" + std::to_string(::getpid()) + "-" + std::to_string(n);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

std::string write_replacing(const std::string& path, std::string_view text) {
  const std::string target = final_path(path);
  std::string temporary;
  const int fd = create_temporary(folder_of(target), temporary);
  if (fd < 0) return std::strerror(errno);
  struct stat existing;
  if (::stat(target.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);
  int error = write_fully(fd, text);
  if (error == -1) error = EIO;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error == 0) return {};
  ::unlink(temporary.c_str());
  return std::strerror(error);
}

}  // namespace floodfreq::check
