// Input and output channels.
#include "textio/channel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "textio/read_memo.h"
#include "textio/regular_file.h"

namespace floodfreq {
namespace {

// Reads lines through a growing buffer and writes text straight to a descriptor, turning failures
// into IoFailure exceptions. On input, take_line and take_if_next consume bytes from the buffer
// and call fill when they need more; a text held in memory sits whole in the same buffer and never
// needs a read. Both directions close only descriptors they own. Lines are handed out as views
// into the buffer, so a caller must use or copy them before a later read moves its contents.
constexpr std::size_t kInitialBuffer = 64 * 1024;
// A line longer than this cannot be held; reading it fails instead of
// exhausting memory.
constexpr std::size_t kLongestLine = 64 * 1024 * 1024;

// The number and detail of an open that the system refused with `error`.
IoFailure open_failure(int channel, std::string path, int error) {
  // Only the default case carries the system's own message; the two named groups are told by their
  // error number alone.
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return {kFileNotFound, channel, std::move(path), 0, {}};
    case EACCES:
    case EPERM:
    case EROFS:
      return {kPermissionDenied, channel, std::move(path), 0, {}};
    default:
      return {kOpenFailure, channel, std::move(path), 0, std::strerror(error)};
  }
}

// The system reads a name up to its first NUL, so such a name would open a different, shorter one.
constexpr std::string_view kNulInName = "the name holds a NUL character";

}  // namespace

InputChannel::InputChannel(int fd, std::string where, OutputChannel* echo)
    : fd_(fd), where_(std::move(where)), echo_(echo) {}

InputChannel::InputChannel(int number, ReadReuse reuse) : number_(number) {
  if (reuse == ReadReuse::On) memo_ = std::make_unique<ReadMemo>();
}

InputChannel::~InputChannel() {
  close();
}

void InputChannel::open_existing(std::string_view name) {
  close();
  // Compared before name_ is overwritten: what is remembered survives reopening the same name and
  // is dropped for another.
  if (memo_ && name != name_) memo_->forget();
  name_.assign(name);
  if (name.find('\0') != std::string_view::npos) fail(kOpenFailure, kNulInName);
  int fd;
  do {
    fd = ::open(name_.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw open_failure(number_, full_path(name_), errno);
  // Opening a directory for reading succeeds on POSIX systems and only the reads fail, so it is
  // refused here. The descriptor is not yet owned by the channel and has to be closed by hand
  // before the throw.
  struct stat status;
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd);
    throw open_failure(number_, full_path(name_), EISDIR);
  }
  fd_ = fd;
  owns_fd_ = true;
  start_at_first_line();
}

void InputChannel::open_text(std::string_view name, std::string_view text) {
  close();
  if (memo_ && name != name_) memo_->forget();
  name_.assign(name);
  buffer_.assign(text.begin(), text.end());
  end_ = buffer_.size();
  // Marking the end as reached keeps take_line from calling fill, which would need a descriptor.
  at_end_ = true;
  in_memory_ = true;
}

void InputChannel::close() {
  if (fd_ >= 0 && owns_fd_) ::close(fd_);
  // A descriptor that is not owned stays open and stays in fd_, so the channel can still read from
  // it.
  if (owns_fd_) fd_ = -1;
  owns_fd_ = false;
  // Cleared before the call below, which would otherwise keep the old text in the buffer.
  in_memory_ = false;
  start_at_first_line();
}

void InputChannel::rewind() {
  // Input that cannot seek, such as a pipe, fails here and leaves the reading position unchanged.
  if (!in_memory_ && ::lseek(fd_, 0, SEEK_SET) < 0) fail(kReadFailure, std::strerror(errno));
  start_at_first_line();
}

// A text held in memory stays whole in the buffer; a file is read again.
void InputChannel::start_at_first_line() {
  begin_ = 0;
  if (!in_memory_) {
    buffer_position_ = 0;
    end_ = 0;
    at_end_ = false;
  }
  can_put_back_ = false;
  line_number_ = 0;
}

bool InputChannel::next_line(std::string_view& line) {
  if (!take_line(line)) return false;
  if (echo_ != nullptr) {
    // The echo happens each time a line is taken, so a line put back and taken again is echoed
    // twice.
    std::string text(line);
    text += "\r\n";
    echo_->write_text(text);
  }
  return true;
}

void InputChannel::put_back() {
  // Only the latest line can be returned: a second call in a row does nothing.
  if (!can_put_back_) return;
  can_put_back_ = false;
  begin_ = last_line_begin_;
  --line_number_;
}

bool InputChannel::take_line(std::string_view& line) {
  can_put_back_ = false;
  // Marks how far the search for a line feed has gone, so a long line arriving in pieces is not
  // searched again from its start.
  std::size_t scanned = begin_;
  for (;;) {
    if (scanned < end_) {
      const char* start = buffer_.data() + begin_;
      const void* feed = std::memchr(buffer_.data() + scanned, '\n', end_ - scanned);
      if (feed != nullptr) {
        std::size_t length = static_cast<const char*>(feed) - start;
        last_line_begin_ = begin_;
        can_put_back_ = true;
        begin_ += length + 1;
        // The carriage return is dropped from the view but still consumed. For "12\r\n" at offset
        // 0, length is 3, begin_ becomes 4 and the line is "12".
        if (length > 0 && start[length - 1] == '\r') --length;
        line = std::string_view(start, length);
        ++line_number_;
        return true;
      }
      scanned = end_;
    }
    if (at_end_) {
      // Input ending in a line feed yields no extra empty line; an unfinished last line is handed
      // out below.
      if (begin_ == end_) return false;
      line = std::string_view(buffer_.data() + begin_, end_ - begin_);
      last_line_begin_ = begin_;
      can_put_back_ = true;
      begin_ = end_;
      ++line_number_;
      return true;
    }
    const std::size_t consumed = begin_;
    if (!fill()) at_end_ = true;
    // fill moves the unread rest to the front, so offsets shrink by the old begin_: with begin_
    // 100 and scanned 150, the search resumes at 50.
    scanned -= consumed;
  }
}

std::optional<std::string_view> InputChannel::taken_since(std::int64_t place) const {
  // Text before buffer_position_ has already left the buffer. With the buffer starting at 1000,
  // begin_ at 300 and place 1200, the result is the 100 bytes from offset 200.
  if (place < buffer_position_ || place > position()) return std::nullopt;
  const auto first = static_cast<std::size_t>(place - buffer_position_);
  return std::string_view(buffer_.data() + first, begin_ - first);
}

std::optional<std::string_view> InputChannel::take_if_next(std::string_view lines,
                                                           std::int64_t count,
                                                           std::size_t last_line_begin) {
  // Compares what the buffer holds, reading more only while all of it matches.
  std::size_t matched = 0;
  for (;;) {
    // Offsets are relative to begin_, so they stay right when fill moves the buffer. A mismatch or
    // an early end consumes nothing, and the same bytes can still be read line by line.
    const std::size_t held = std::min(end_ - begin_, lines.size());
    if (held > matched && std::memcmp(buffer_.data() + begin_ + matched, lines.data() + matched,
                                      held - matched) != 0) {
      return std::nullopt;
    }
    matched = held;
    if (matched == lines.size()) break;
    if (at_end_ || !fill()) {
      at_end_ = true;
      return std::nullopt;
    }
  }
  const std::string_view taken(buffer_.data() + begin_, lines.size());
  // The caller gives the offset of the last line within the block, so put_back returns that one
  // line and not the whole block.
  last_line_begin_ = begin_ + last_line_begin;
  can_put_back_ = count > 0;
  begin_ += lines.size();
  line_number_ += count;
  return taken;
}

// Moves the unread rest to the front of the buffer and reads more after it;
// false at the end of the input.
bool InputChannel::fill() {
  if (fd_ < 0) fail(kReadFailure, "the channel is not open");
  if (begin_ > 0) {
    // The two areas may overlap, which memmove allows. Views handed out earlier no longer show
    // their text after this.
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    buffer_position_ += static_cast<std::int64_t>(begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  // A read into an empty buffer would return 0 and look like the end of the input.
  if (buffer_.empty()) buffer_.resize(kInitialBuffer);
  // Still full after the move means one unfinished line or block fills it all. Doubling from 64
  // KiB reaches the 64 MiB limit after ten steps.
  if (end_ == buffer_.size()) {
    if (buffer_.size() >= kLongestLine) fail(kReadFailure, "line too long");
    buffer_.resize(buffer_.size() * 2);
  }
  for (;;) {
    const ssize_t count = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (count > 0) {
      end_ += static_cast<std::size_t>(count);
      return true;
    }
    if (count == 0) return false;
    if (errno != EINTR) fail(kReadFailure, std::strerror(errno));
  }
}

void InputChannel::fail(ErrorNumber number, std::string_view detail) const {
  const std::string path = number_ == kConsoleChannel ? where_ : full_path(name_);
  throw IoFailure{number, number_, path, line_number_, std::string(detail)};
}

std::string read_file_text(int number, std::string_view name, std::size_t limit) {
  // Only a regular file is read whole: a FIFO would keep the open waiting for
  // a writer, and a device such as /dev/zero the reads going.
  if (name.find('\0') == std::string_view::npos) {
    // A name holding a NUL skips this check and is refused by open_existing.
    const std::string path(name);
    if (const std::string_view kind = not_a_regular_file(path.c_str()); !kind.empty()) {
      throw IoFailure{kOpenFailure, number, full_path(name), 0,
                      "not a regular file but " + std::string(kind)};
    }
  }
  InputChannel channel(number);
  channel.open_existing(name);
  std::string text;
  char block[1 << 16];
  for (;;) {
    // Reads past the channel's line buffer, so carriage returns and line feeds arrive unchanged;
    // the channel's destructor closes the file on return and on a throw.
    const ssize_t count = ::read(channel.descriptor(), block, sizeof block);
    if (count == 0) return text;
    if (count < 0) {
      if (errno == EINTR) continue;
      channel.fail(kReadFailure, std::strerror(errno));
    }
    // Tested before appending, so the text never exceeds the limit; a file of exactly that size is
    // accepted.
    if (text.size() + static_cast<std::size_t>(count) > limit) {
      channel.fail(kReadFailure, "the file is larger than " + std::to_string(limit) + " bytes");
    }
    text.append(block, static_cast<std::size_t>(count));
  }
}

OutputChannel::OutputChannel(int fd, std::string where) : fd_(fd), where_(std::move(where)) {}

OutputChannel::OutputChannel(int number) : number_(number) {}

OutputChannel::~OutputChannel() {
  close();
}

void OutputChannel::open_replacing(std::string_view name) {
  close();
  where_ = full_path(name);
  if (name.find('\0') != std::string_view::npos) fail(kOpenFailure, kNulInName);
  opened_name_.assign(name);
  struct stat status;
  // Has to be asked before the open, since O_CREAT does not tell whether the file was already
  // there.
  const bool missing = ::stat(opened_name_.c_str(), &status) != 0 && errno == ENOENT;
  int fd;
  do {
    fd = ::open(opened_name_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw open_failure(number_, where_, errno);
  // The old content is kept until the first write, so a channel closed unused leaves an existing
  // file as it was. Terminals and pipes cannot be truncated and are left out.
  cut_at_first_write_ = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  created_ = missing;
  fd_ = fd;
  owns_fd_ = true;
}

void OutputChannel::refuse(std::string_view name, std::string_view reason) {
  close();
  where_ = full_path(name);
  fail(kOpenFailure, reason);
}

void OutputChannel::close() {
  if (fd_ >= 0 && owns_fd_) ::close(fd_);
  if (owns_fd_) fd_ = -1;
  owns_fd_ = false;
  created_ = false;
}

void OutputChannel::close_and_remove_if_created() {
  // The file is removed under its own resolved name, and only while that name
  // still leads to the file this channel created (the name typed may be a link).
  struct stat mine;
  if (created_ && fd_ >= 0 && ::fstat(fd_, &mine) == 0) {
    if (char* resolved = ::realpath(opened_name_.c_str(), nullptr)) {
      struct stat named;
      // Device and inode together identify a file, so another file that has since taken the name
      // is not removed.
      if (::lstat(resolved, &named) == 0 && named.st_dev == mine.st_dev &&
          named.st_ino == mine.st_ino) {
        ::unlink(resolved);
      }
      std::free(resolved);
    }
  }
  close();
}

void OutputChannel::write_text(std::string_view text) {
  if (fd_ < 0) fail(kWriteFailure, "the channel is not open");
  if (cut_at_first_write_) {
    // Cleared first, so that later writes append instead of cutting off earlier ones.
    cut_at_first_write_ = false;
    if (::ftruncate(fd_, 0) != 0) fail(kWriteFailure, std::strerror(errno));
  }
  // Zero means everything was written, a positive result is an errno value, and -1 stands for a
  // write that took no bytes and set no error.
  if (const int error = write_fully(fd_, text)) {
    fail(kWriteFailure, error < 0 ? "nothing was written" : std::strerror(error));
  }
}

int write_fully(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t count = ::write(fd, text.data(), text.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (count == 0) return -1;
    // A write may take only part of the text; the loop goes on with the rest.
    text.remove_prefix(static_cast<std::size_t>(count));
  }
  return 0;
}

void OutputChannel::fail(ErrorNumber number, std::string_view detail) const {
  throw IoFailure{number, number_, where_, 0, std::string(detail)};
}

}  // namespace floodfreq
