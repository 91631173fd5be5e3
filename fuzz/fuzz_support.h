// Helpers shared by the fuzz targets: fuzz bytes as a readable descriptor, text
// fields with guard bytes around them, and the checks every target makes on the
// way a run ended.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "textio/io_failure.h"

namespace floodfreq::fuzz {

/// Stops the fuzzer with a message: a finding that is not a crash.
[[noreturn]] inline void finding(const char* what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}

/// Checks `condition`; a false one is a finding.
inline void require(bool condition, const char* what) {
  if (!condition) finding(what);
}

/// A file in memory, filled anew for every input and read through a descriptor
/// as the program reads its files. It also has a path ("/proc/self/fd/N") for
/// code that opens files by name.
class MemoryFile {
 public:
  MemoryFile() : fd_(::memfd_create("floodfreq-fuzz", MFD_CLOEXEC)) {
    require(fd_ >= 0, "memfd_create failed");
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }
  ~MemoryFile() { ::close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  /// Replaces the contents with `bytes` and moves the descriptor to the start.
  void fill(std::string_view bytes) {
    require(::ftruncate(fd_, 0) == 0, "ftruncate failed");
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t count =
          ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
      require(count > 0, "pwrite failed");
      done += static_cast<std::size_t>(count);
    }
    require(::lseek(fd_, 0, SEEK_SET) == 0, "lseek failed");
  }

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

 private:
  int fd_;
  std::string path_;
};

/// A text field of `width` characters with guard bytes on both sides, in a heap
/// block of its own so that the address sanitizer also sees a stray write.
class GuardedField {
 public:
  explicit GuardedField(int width, char fill = '#')
      : width_(static_cast<std::size_t>(width)), bytes_(width_ + 2 * kGuard, kGuardByte) {
    std::memset(data(), fill, width_);
  }
  char* data() { return bytes_.data() + kGuard; }
  std::string_view text() const { return {bytes_.data() + kGuard, width_}; }
  int width() const { return static_cast<int>(width_); }

  /// True when no byte outside the field has changed.
  bool guards_intact() const {
    for (std::size_t i = 0; i < kGuard; ++i) {
      if (bytes_[i] != kGuardByte || bytes_[kGuard + width_ + i] != kGuardByte) return false;
    }
    return true;
  }

 private:
  static constexpr std::size_t kGuard = 8;
  static constexpr char kGuardByte = '\x5a';
  std::size_t width_;
  std::vector<char> bytes_;
};

/// Checks that a read, write or open that failed raised one of the `allowed`
/// error numbers.
inline void require_failure(const IoFailure& failure, std::initializer_list<int> allowed) {
  for (const int expected : allowed) {
    if (failure.number == expected) return;
  }
  std::fprintf(stderr, "unexpected error number: %d\n", static_cast<int>(failure.number));
  finding("a failure raised an unexpected error number");
}

/// `text` with every byte 0xFF replaced by a run of kStretch copies of the
/// character before it (a blank at the start of a line), for at most
/// kMostStretches such bytes; the rest stay as they are. Lets a short input
/// stand for lines longer than a channel's first buffer. Nothing is replaced
/// unless `on`: the targets turn this on by a bit of the input, so that most
/// inputs stay short and fast.
inline constexpr std::size_t kStretch = 70000;
inline constexpr int kMostStretches = 2;
inline std::string stretched(std::string_view text, bool on) {
  if (!on) return std::string(text);
  std::string out;
  out.reserve(text.size());
  int stretches = 0;
  for (const char c : text) {
    if (c == '\xff' && stretches < kMostStretches) {
      ++stretches;
      const char last = out.empty() ? ' ' : out.back();
      out.append(kStretch, last == '\n' ? ' ' : last);
    } else {
      out += c;
    }
  }
  return out;
}

/// The lines of `text` as the channels split them: each ends at a line feed,
/// a carriage return just before the line feed is not part of the line, and a
/// last line without a line feed still counts.
inline std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t feed = text.find('\n');
    if (feed == std::string_view::npos) {
      lines.push_back(text);
      break;
    }
    std::string_view line = text.substr(0, feed);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text.remove_prefix(feed + 1);
  }
  return lines;
}

/// The fuzz input as a text.
inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace floodfreq::fuzz
