// What an output file may be, and its replacement when the records are
// complete.
#include "batch/records/replacing_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "batch/common/batch_failure.h"
#include "files/error_text.h"
#include "textio/regular_file.h"

namespace floodfreq::batch {
namespace {

[[noreturn]] void fail(const std::string& path, std::string_view what, int error) {
  throw BatchFailure{path + ": " + std::string(what) + " (" + error_text(error) + ")"};
}

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
  throw BatchFailure{path + ": " + why +
                     "; the records replace only a regular file or take a "
                     "new name"};
}

// What the link `path` holds.
std::string link_text(const std::string& path) {
  char text[PATH_MAX];
  const ssize_t size = ::readlink(path.c_str(), text, sizeof text);
  return size < 0 ? std::string() : std::string(text, static_cast<std::size_t>(size));
}

// The regular file that the link `path` leads to, by an absolute name.
std::string link_target(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) {
      refuse(path, "a link to nothing (" + link_text(path) + " does not exist)");
    }
    fail(path, "cannot follow the link", errno);
  }
  if (!S_ISREG(status.st_mode)) {
    refuse(path, "a link to " + std::string(file_kind_words(status.st_mode)) + " (" +
                     link_text(path) + ")");
  }
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) fail(path, "cannot follow the link", errno);
  std::string target(resolved);
  std::free(resolved);
  return target;
}

// Whether the mode of a file tells that it may not be written. The
// superuser may write any file, but one whose mode has no write bit is
// refused all the same; others by their own permissions.
bool read_only(const std::string& path, const struct stat& status) {
  if (::geteuid() == 0) return (status.st_mode & 0222) == 0;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

std::string mode_text(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

}  // namespace

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)), target_(path_) {
  if (path_.empty() || path_.ends_with('/')) fail(path_, "cannot create the file", EISDIR);
  struct stat status;
  const bool exists = ::lstat(path_.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) fail(path_, "cannot create the file", errno);
  if (exists && S_ISLNK(status.st_mode)) {
    target_ = link_target(path_);
    if (::stat(target_.c_str(), &status) != 0) fail(path_, "cannot follow the link", errno);
  }
  if (exists && !S_ISREG(status.st_mode)) {
    refuse(path_, std::string(file_kind_words(status.st_mode)) + ", not a regular file");
  }
  if (exists && read_only(target_, status)) {
    throw BatchFailure{path_ + ": the file is read-only (mode " + mode_text(status.st_mode) +
                       "); make it writable or name another output file"};
  }
  temporary_ =
      std::make_unique<TemporaryFile>(std::filesystem::path(target_).parent_path().string());
  if (temporary_->error() != 0) fail(path_, "cannot create the file", temporary_->error());
  if (exists) {
    // The owner and group first: a change of owner may clear the set-id bits.
    const uid_t owner = ::geteuid() == 0 ? status.st_uid : static_cast<uid_t>(-1);
    if (::fchown(temporary_->fd(), owner, status.st_gid) != 0) {
      // Not allowed: the file gets the writer's group, as a new one would.
    }
    if (::fchmod(temporary_->fd(), status.st_mode & 07777) != 0) {
      fail(path_, "cannot keep the file's mode", errno);
    }
  }
}

void ReplacingFile::commit() {
  if (const int error = temporary_->close_and_rename(target_)) {
    fail(path_, "cannot write the file", error);
  }
}

}  // namespace floodfreq::batch
