// Channels: the numbered text streams of the program, read line by line or written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "textio/io_failure.h"

namespace floodfreq {

/// Channel numbers of the program's files, as error reports show them.
inline constexpr int kStationRatioChannel = 15;
inline constexpr int kReportChannel = 16;
inline constexpr int kRegressionDataChannel = 17;

class ReadMemo;

/// Whether a file channel keeps the values of its free-form reads, to reuse
/// them where a later read takes the same bytes at the same place (see
/// ReadMemo): for a file read again and again.
enum class ReadReuse : bool { Off, On };

/// A text stream that is read line by line: the console input or a file.
///
/// Lines end at a line feed; a carriage return just before the line feed is not
/// part of the line, and a last line without a line feed still counts. The
/// channel keeps its position between reads, so the next read starts at the
/// line after the last one taken.
class InputChannel {
 public:
  /// A channel over a descriptor that is already open and that the channel does
  /// not own (the console input). `where` names it in failures. With an `echo`,
  /// every line taken is written to it as well, as a terminal shows typed
  /// answers; `echo` must outlive the channel.
  InputChannel(int fd, std::string where, class OutputChannel* echo = nullptr);
  /// A closed file channel with the given number; with ReadReuse::On it keeps
  /// a ReadMemo of the file it reads, from one open or rewind to the next, for
  /// as long as it opens the same name.
  explicit InputChannel(int number, ReadReuse reuse = ReadReuse::Off);
  ~InputChannel();
  InputChannel(const InputChannel&) = delete;
  InputChannel& operator=(const InputChannel&) = delete;

  /// Opens an existing file for reading, positioned at its first line. Raises
  /// kFileNotFound when there is no such file.
  void open_existing(std::string_view name);
  /// Opens `text`, held in memory, as the file `name`: it reads, rewinds and
  /// fails as a file of that content would (failures name `name`). The channel
  /// keeps a copy of the text.
  void open_text(std::string_view name, std::string_view text);
  /// Closes the file; a closed channel stays closed.
  void close();
  /// Starts the channel again at its first line.
  void rewind();
  bool is_open() const { return fd_ >= 0 || in_memory_; }
  /// The descriptor the channel reads, or -1 when it is closed or reads text
  /// held in memory.
  int descriptor() const { return fd_; }

  /// Takes the next line, without its line end; false when the input has no more
  /// lines. The view stays valid until the next call on this channel.
  bool next_line(std::string_view& line);

  /// Gives back the line last taken, so that the next read takes it again (a
  /// reader that looks at a line before deciding whose it is). Only the last
  /// line can be given back, and only before anything else is read; otherwise
  /// nothing happens. An echoing channel shows the line again when it is taken.
  void put_back();

  /// The number of the line last taken, counted from 1 at the first line after
  /// the channel was opened or rewound; 0 before the first line is taken.
  std::int64_t line_number() const { return line_number_; }

  /// Raises the IoFailure `number` of this channel, at the line last taken.
  [[noreturn]] void fail(ErrorNumber number, std::string_view detail = {}) const;

  /// The place of the next line: the bytes before it since the channel was
  /// opened or rewound.
  std::int64_t position() const { return buffer_position_ + static_cast<std::int64_t>(begin_); }

  /// The bytes of the lines taken since the channel was at `place` (a position()
  /// since the last open or rewind), line ends included, while the channel still
  /// holds them; nothing once it has let them go to make room.
  std::optional<std::string_view> taken_since(std::int64_t place) const;

  /// When the channel's next bytes are exactly `lines` (`count` whole lines,
  /// each with its line feed, the last one beginning at `last_line_begin`),
  /// takes them as next_line would take those lines one by one, and returns the
  /// channel's copy of them, valid until the next call on this channel;
  /// otherwise takes nothing. Reads no further into the input than is needed to
  /// tell.
  std::optional<std::string_view> take_if_next(std::string_view lines, std::int64_t count,
                                               std::size_t last_line_begin);

  /// The channel's memo of its free-form reads; null when it keeps none.
  ReadMemo* read_memo() { return memo_.get(); }

 private:
  bool fill();
  bool take_line(std::string_view& line);
  void start_at_first_line();

  int fd_ = -1;
  bool owns_fd_ = false;
  int number_ = kConsoleChannel;
  std::string where_;  // how failures name the console
  std::string name_;   // the file's name as opened
  std::vector<char> buffer_;
  std::int64_t buffer_position_ = 0;  // the place of the buffer's first byte
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;
  bool in_memory_ = false;  // the buffer holds the whole text (open_text)
  std::size_t last_line_begin_ = 0;
  bool can_put_back_ = false;
  std::int64_t line_number_ = 0;
  class OutputChannel* const echo_ = nullptr;
  std::unique_ptr<ReadMemo> memo_;
};

/// A text stream that is written in whole lines: the console output or a file.
///
/// Every write hands its complete lines to the system before it returns, so a
/// prompt is on the console before the program waits, and nothing written is
/// lost when the run ends.
class OutputChannel {
 public:
  /// A channel over a descriptor that is already open and that the channel does
  /// not own (the console output). `where` names it in failures.
  OutputChannel(int fd, std::string where);
  /// A closed file channel with the given number.
  explicit OutputChannel(int number);
  ~OutputChannel();
  OutputChannel(const OutputChannel&) = delete;
  OutputChannel& operator=(const OutputChannel&) = delete;

  /// Opens the named file for writing, creating it when missing. An existing
  /// file keeps its contents until the first write, which cuts it off after the
  /// lines that write holds.
  void open_replacing(std::string_view name);
  /// Raises the open failure (30) of this channel for the file `name`, with
  /// `reason` as its detail, without opening anything.
  [[noreturn]] void refuse(std::string_view name, std::string_view reason);
  /// Closes the file, keeping everything written.
  void close();
  /// Closes the file and, when the open created it, removes it again: a name
  /// refused after its open leaves no file behind.
  void close_and_remove_if_created();
  bool is_open() const { return fd_ >= 0; }
  /// The descriptor the channel writes, or -1 when it is closed.
  int descriptor() const { return fd_; }

  /// Writes `text`, which holds complete lines with their line ends.
  void write_text(std::string_view text);

  /// Raises the IoFailure `number` of this channel.
  [[noreturn]] void fail(ErrorNumber number, std::string_view detail = {}) const;

  /// Writes the lines that `compose` appends to the (empty) text it is given.
  /// The text is the channel's own, kept from write to write to avoid
  /// allocations.
  template <typename Compose>
  void write_composed(Compose&& compose) {
    line_.clear();
    compose(line_);
    write_text(line_);
  }

 private:
  int fd_ = -1;
  bool owns_fd_ = false;
  bool cut_at_first_write_ = false;
  bool created_ = false;     // the open created the file
  std::string opened_name_;  // the name the file was opened under
  std::string line_;         // the text write_composed composes
  int number_ = kConsoleChannel;
  std::string where_;  // the console's name, or the file's full path
};

/// The whole content of the existing file `name`, read for the channel
/// `number`: raises kOpenFailure, before opening it, when `name` is not a
/// regular file (a FIFO, a device, a folder: see not_a_regular_file), the
/// IoFailure that InputChannel::open_existing raises when the file cannot be
/// opened, and kReadFailure when a read is refused or the file holds more
/// than `limit` bytes.
std::string read_file_text(int number, std::string_view name, std::size_t limit);

/// Writes all of `text` to descriptor `fd`, retrying interrupted and partial
/// writes. Returns 0 when everything was written, the system's error number
/// when a write was refused, and -1 when a write took nothing.
int write_fully(int fd, std::string_view text);

}  // namespace floodfreq
