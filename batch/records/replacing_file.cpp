// The replacing file: its temporary name, its commit and its removal.
#include "batch/records/replacing_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "batch/common/batch_failure.h"

namespace floodfreq::batch {
namespace {

// Names tried for the temporary file before giving up.
constexpr int kAttempts = 100;

[[noreturn]] void fail(const std::string& path, std::string_view what, int error) {
  throw BatchFailure{path + ": " + std::string(what) + " (" + std::strerror(error) + ")"};
}

// A hidden name beside `path`, told apart by the process and `attempt`.
std::string temporary_name(const std::string& path, int attempt) {
  const std::filesystem::path final_path(path);
  // Built by appending: g++ 12 at -O3 warns (-Wrestrict) on the inlined copy
  // of a string literal + string.
  std::string name(1, '.');
  name.append(final_path.filename().string()).append(1, '.').append(std::to_string(::getpid()));
  name.append(1, '-').append(std::to_string(attempt)).append(".tmp");
  return (final_path.parent_path() / name).string();
}

}  // namespace

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)) {
  if (path_.empty() || path_.ends_with('/')) fail(path_, "cannot create the file", EISDIR);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temporary_ = temporary_name(path_, attempt);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) return;
    if (errno != EEXIST) break;
  }
  fail(path_, "cannot create the file", errno);
}

ReplacingFile::~ReplacingFile() {
  discard();
}

void ReplacingFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

void ReplacingFile::commit() {
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    const int error = errno;
    discard();
    fail(path_, "cannot write the file", error);
  }
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    discard();
    fail(path_, "cannot write the file", error);
  }
  temporary_.clear();
}

}  // namespace floodfreq::batch
