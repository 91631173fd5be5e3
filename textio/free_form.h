// Free-form lines and reads: values separated by blanks or commas, repeats and nulls.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "textio/channel.h"
#include "textio/free_number.h"

namespace floodfreq {

/// One item of a free-form line: a text written unchanged, or an integer
/// right-justified in 12 columns.
struct FreeItem {
  FreeItem(std::string_view text) : text(text) {}  // NOLINT: items read as a list
  FreeItem(const char* text) : text(text) {}       // NOLINT
  FreeItem(std::int32_t integer) : is_integer(true), integer(integer) {}  // NOLINT

  std::string_view text;
  bool is_integer = false;
  std::int32_t integer = 0;
};

/// Appends one free-form line to `out`: a blank, then the items in order, then
/// the line end (CR LF).
void compose_free_line(std::string& out, std::span<const FreeItem> items);

/// Writes one free-form line (see compose_free_line) to `channel`.
void write_free_line(OutputChannel& channel, std::span<const FreeItem> items);
inline void write_free_line(OutputChannel& channel, std::initializer_list<FreeItem> items) {
  write_free_line(channel, std::span<const FreeItem>(items.begin(), items.size()));
}

/// One target of a free-form read: where a value goes and of what kind.
struct FreeTarget {
  enum class Kind : std::uint8_t { Real, Integer, Text };

  static FreeTarget real(float& value) { return {Kind::Real, &value, 0}; }
  static FreeTarget integer(std::int32_t& value) { return {Kind::Integer, &value, 0}; }
  /// A text field of `width` characters, blank-padded or cut to fit.
  static FreeTarget text(char* field, int width) { return {Kind::Text, field, width}; }

  Kind kind;
  void* place;
  int width;
};

/// One free-form read: starts at the next line of `channel` and fills the
/// targets in order. Values are separated by blanks, tabs, commas, slashes and
/// line ends; lines without a value are skipped; `r*value` repeats a value and
/// `r*` a null; a comma with no value, or a slash, leaves targets as they were;
/// once the last target has its value the rest of the line is ignored. Raises
/// the IoFailure 24 when the input ends first and 59 (62 for an
/// integer or repeat count beyond 32 bits) for a value that cannot be read.
void read_free(InputChannel& channel, std::span<const FreeTarget> targets);
inline void read_free(InputChannel& channel, std::initializer_list<FreeTarget> targets) {
  read_free(channel, std::span<const FreeTarget>(targets.begin(), targets.size()));
}

/// As read_free, except that an input that ends before the read has met any
/// value, comma or slash is no failure: the result is then false and every
/// target is left as it was.
bool read_free_unless_ended(InputChannel& channel, std::span<const FreeTarget> targets);

/// Where one value of a free-form read stands: its line, its first column and
/// its length on that line (columns count bytes from 1). A target that the read
/// left unset has the place of the comma, slash or `r*` that left it so, with a
/// length of 0.
struct FreeValuePlace {
  std::int64_t line = 0;
  std::size_t column = 0;
  std::size_t length = 0;
};

/// Where a free-form read took its values from, for readers that say where a
/// value of a file is.
struct FreeReadTrace {
  /// Targets the read has passed, filled or left unset; when the read fails, the
  /// index of the target whose value it could not read.
  std::size_t targets_passed = 0;
  /// The line of the read's first item; 0 while it has found none.
  std::int64_t first_line = 0;
  /// The part of the read's last line that the read did not look at (the
  /// separator after the last value, or the slash that ended the read, and what
  /// follows); valid until the next read of the channel.
  std::string_view unread;
  /// The column (from 1) of the last line at which `unread` begins.
  std::size_t unread_column = 0;
  /// The line and column of the item the read met last: when the read fails on
  /// a value, that value's place.
  std::int64_t item_line = 0;
  std::size_t item_column = 0;
  /// When it is not empty (it then holds a place for every target), the read
  /// notes there where each target's value came from; a value repeated by
  /// `r*value` has the place of that item for each target it fills.
  std::span<FreeValuePlace> places;
};

/// read_free, noting in `trace` where the values came from.
void read_free(InputChannel& channel, std::span<const FreeTarget> targets, FreeReadTrace& trace);
/// read_free_unless_ended, noting in `trace` where the values came from.
bool read_free_unless_ended(InputChannel& channel, std::span<const FreeTarget> targets,
                            FreeReadTrace& trace);

}  // namespace floodfreq
