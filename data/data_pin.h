// A pin of the data files: their SHA-256 digests in the format of sha256sum,
// as floodfreq-check writes it and the programs that run on pinned data read it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace floodfreq {

/// One file of a pin: its digest (64 lower-case hexadecimal digits) and its
/// path as the pin names it.
struct PinnedFile {
  std::string digest;
  std::string path;
};

/// The text of a pin of `files`: one line "DIGEST  PATH" each, as sha256sum
/// writes it (a path holding a backslash, a line feed or a carriage return is
/// written escaped, its line beginning with a backslash), so that
/// `sha256sum -c` checks the files from the same working folder.
std::string pin_text(std::span<const PinnedFile> files);

/// A pin read back: its files, or where and why it cannot be read.
struct PinReading {
  std::vector<PinnedFile> files;
  /// The line (from 1) that is not a line of sha256sum's format; 0 when every
  /// line is.
  std::int64_t bad_line = 0;
  /// What is wrong with it.
  std::string problem;

  bool ok() const { return bad_line == 0; }
};

/// Reads `text` as sha256sum writes it: "DIGEST  PATH" or "DIGEST *PATH" a
/// line, a backslash before the digest for an escaped path; empty lines are
/// passed over. Digests are taken in either case and kept in lower case.
PinReading read_pin(std::string_view text);

/// The file of `files` that stands for the data file `path`: the one the pin
/// names by that very path, else the only one whose last path component (the
/// file's name) is that of `path`; null when there is none or more than one.
const PinnedFile* pinned_file(std::span<const PinnedFile> files, std::string_view path);

/// Why the data file `path`, whose content has the digest `digest`, is not the
/// file that `files`, the pin named `pin_name`, pins: "is not in the pin
/// PIN_NAME" (see pinned_file) or "differs from the file that PIN_NAME pins:
/// ..." with both digests; empty when it is the file pinned.
std::string pin_mismatch(std::span<const PinnedFile> files, std::string_view path,
                         std::string_view digest, std::string_view pin_name);

}  // namespace floodfreq
