// The text encodings of a sites file: UTF-8, UTF-16 (either byte order) and
// Windows-1252, how the encoding of a file is decided, and a source that
// hands its text on as UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "batch/input/byte_source.h"

namespace floodfreq::batch {

/// The encodings a sites file may be written in.
enum class TextEncoding : std::uint8_t { Utf8, Utf16Le, Utf16Be, Windows1252 };

/// The encoding's name in messages: "UTF-8", "UTF-16LE", "UTF-16BE",
/// "Windows-1252".
std::string_view encoding_name(TextEncoding encoding);

/// What --encoding asks for: an encoding, or UTF-16 in the byte order its
/// byte order mark gives (little-endian without one).
struct EncodingChoice {
  std::optional<TextEncoding> encoding;
  bool utf16_by_mark = false;
};

/// The names --encoding takes, in any case: utf-8 (utf8), utf-16 (utf16),
/// utf-16le, utf-16be, cp1252 (windows-1252); none for another name.
std::optional<EncodingChoice> encoding_named(std::string_view name);

/// The names --encoding takes, for messages and the help text.
inline constexpr std::string_view kEncodingNames = "utf-8, utf-16, utf-16le, utf-16be or cp1252";

/// Why a sites file is read in its encoding.
enum class EncodingReason : std::uint8_t {
  Chosen,         ///< --encoding names it
  ByteOrderMark,  ///< the text begins with a byte order mark
  NullBytes,      ///< no mark, but every other byte of the first line is 0: UTF-16
  ValidUtf8,      ///< no mark and no null bytes, and the bytes looked at are valid UTF-8
  NotUtf8,        ///< no mark and no null bytes, and some byte looked at is not valid UTF-8
};

/// The encoding of a sites file and why.
struct EncodingDecision {
  TextEncoding encoding = TextEncoding::Utf8;
  EncodingReason reason = EncodingReason::ValidUtf8;
  /// For NotUtf8: the first line that is not valid UTF-8.
  std::int64_t line = 0;
};

/// The lines of a text read in pieces, counted as the CSV reader counts them:
/// CR LF, LF or CR alone end one.
struct LineCount {
  /// The line the text has reached, counted from 1.
  std::int64_t line = 1;
  /// Whether the text so far ends with a CR (an LF next ends no line).
  bool after_cr = false;

  /// Counts the line ends of `text`, the next piece of the text.
  void add(std::string_view text);
};

/// The first line of `text` (counted from 1, a line ending at CR LF, LF or
/// CR) that holds bytes that are not valid UTF-8; 0 when it is all valid. A
/// sequence that the end of `text` cuts short counts as invalid only when
/// `whole` (when `text` is all there is, not its beginning).
std::int64_t first_line_not_utf8(std::string_view text, bool whole);

/// Decides the encoding of a sites file whose text begins with `head`: the
/// encoding chosen (UTF-16 by its mark), else the one its byte order mark
/// gives, else UTF-16 when its first bytes alternate with null bytes, else
/// Windows-1252 when `not_utf8_line` (the first line of the text looked at
/// that is not valid UTF-8: the whole file, or only its head) is not 0, and
/// UTF-8 otherwise.
EncodingDecision decide_encoding(std::string_view head, const std::optional<EncodingChoice>& chosen,
                                 std::int64_t not_utf8_line);

/// The text of another source in `encoding`, handed on as UTF-8: UTF-8 as it
/// is (its byte order mark kept, for the CSV reader passes it over), UTF-16
/// without its byte order mark, Windows-1252 byte by byte (the five bytes it
/// leaves undefined as the control characters of their numbers). Text that
/// is not valid in its encoding is never mended: read() throws BatchFailure,
/// its message beginning with `name`, the line and what is wrong.
class DecodingSource : public ByteSource {
 public:
  /// Decodes `source`, which must outlive this one.
  DecodingSource(ByteSource& source, std::string name, TextEncoding encoding);
  std::size_t read(char* buffer, std::size_t size) override;

 private:
  bool refill();
  void decode_utf8(std::string_view bytes, bool last);
  void decode_utf16(std::string_view bytes, bool last);
  void decode_windows_1252(std::string_view bytes);
  void count_lines(std::string_view text);
  // Throws the failure `what` at the bytes `bad`, after `before_now` on their
  // line (what the block decoded before them).
  [[noreturn]] void fail(std::string_view what, std::string_view bad,
                         std::string_view before_now) const;

  ByteSource& source_;
  std::string name_;
  TextEncoding encoding_;
  std::string raw_;      // the bytes read and not yet decoded
  std::string decoded_;  // decoded text not yet handed on
  std::string context_;  // the end of the line handed on so far
  std::size_t taken_ = 0;
  bool ended_ = false;
  bool started_ = false;
  // Lines of the text handed on, and whether it ended with a CR.
  std::int64_t line_ = 1;
  bool after_cr_ = false;
};

}  // namespace floodfreq::batch
