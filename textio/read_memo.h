// The memo of a file channel's free-form reads: the values of a read reused
// where the same read takes the same bytes again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "textio/channel.h"
#include "textio/free_form.h"

namespace floodfreq {

/// The free-form reads of one file that a channel has parsed, kept by the
/// place where each began, so that a file read again and again (a data file
/// re-read for every site) is parsed again only where its bytes have changed.
///
/// Why a reuse gives exactly what parsing would: the whole outcome of a
/// free-form read (the value it gives each target, the targets it leaves
/// unset, the lines it takes, where it leaves the channel, its trace, and
/// whether it fails) depends on the kinds and widths of its targets and on the
/// bytes from the start of its first line to the line feed that ends its last
/// one, and on nothing else. It starts at a line start, it never looks past
/// its last line, and a target it leaves unset keeps whatever it held, which a
/// reuse leaves alone too. So a kept read is reused only by a read of targets
/// of the same kinds and widths that starts at the same place and finds,
/// compared byte for byte (never by a time stamp or a size), exactly the bytes
/// the kept read took; every other read is parsed, and then kept in place of
/// the one before it. The trace is kept whole, the places of the values
/// included; its line numbers are kept counted from the line before the read,
/// so they hold wherever earlier lines have moved. Only reads that
/// succeeded and ended with a line feed are kept: a failing read is parsed
/// again each time, and so is one that took the input's last line without a
/// line end, which bytes appended later would continue.
class ReadMemo {
 public:
  /// Reads that take more bytes than this are not kept.
  static constexpr std::size_t kLongestKeptRead = 4096;
  /// Once this many bytes are kept, no further read is.
  static constexpr std::size_t kMostKeptBytes = 16 * 1024 * 1024;

  /// When a kept read matches the read of `targets` about to start at
  /// `channel`'s position (see above): takes its lines from the channel, gives
  /// the targets the values it gave them, leaving the others as they are,
  /// fills `trace` as it did, and returns true. Otherwise takes nothing and
  /// returns false: the read is to be parsed, between start() and keep().
  bool reuse(InputChannel& channel, std::span<const FreeTarget> targets, FreeReadTrace& trace);

  /// Starts the record of a read of `target_count` targets about to be parsed
  /// from `channel`'s position.
  void start(const InputChannel& channel, std::size_t target_count);
  /// Room for the places of the values of the read being parsed, for a caller
  /// that asks for none: a read is kept with the places of all its values.
  std::span<FreeValuePlace> places() { return places_; }
  /// Notes that the read being parsed gave targets `first` to `last - 1` a value.
  void filled(std::size_t first, std::size_t last);
  /// Keeps the read just parsed without failure into `targets`, with its
  /// `trace`, when it may be kept.
  void keep(const InputChannel& channel, std::span<const FreeTarget> targets,
            const FreeReadTrace& trace);

  /// Forgets every read kept, for a channel that opens another file.
  void forget();

 private:
  // The kind and width of a target, which a reuse must match.
  struct Shape {
    FreeTarget::Kind kind;
    int width;
  };

  struct KeptRead {
    std::vector<Shape> shapes;
    std::string lines;  // the bytes taken: whole lines, each with its line feed
    std::int64_t line_count = 0;
    std::size_t last_line_begin = 0;
    std::vector<std::uint32_t> filled;  // the targets the read gave a value
    std::string values;                 // the bytes of those values, in that order
    // The trace, its lines counted from the line before the read (0: none).
    std::size_t targets_passed = 0;
    std::int64_t first_line = 0;
    std::int64_t item_line = 0;
    std::size_t item_column = 0;
    std::size_t unread_begin = 0;  // in `lines`
    std::size_t unread_size = 0;
    std::size_t unread_column = 0;
    std::vector<FreeValuePlace> places;

    bool fits(std::span<const FreeTarget> targets) const;
  };

  // The read being parsed.
  std::int64_t start_place_ = 0;
  std::int64_t start_line_ = 0;
  std::vector<bool> filled_;
  std::vector<FreeValuePlace> places_;

  std::unordered_map<std::int64_t, std::vector<KeptRead>> reads_;  // by place
  std::size_t kept_bytes_ = 0;
};

}  // namespace floodfreq
