// Text that must be valid UTF-8 (JSON strings and keys): invalid bytes made
// replacement characters, and how such bytes are shown in messages.
#pragma once

#include <string>
#include <string_view>

namespace floodfreq {

/// Whether `text` is valid UTF-8: no stray continuation byte, no sequence cut
/// short, no overlong form, no surrogate and nothing beyond U+10FFFF.
bool is_valid_utf8(std::string_view text);

/// The length of the longest beginning of `text` that is valid UTF-8 and
/// ends where a sequence ends. When it is shorter than `text`,
/// `*cut_short` says whether only the end of `text` stops it: what follows is
/// the beginning of a sequence that is valid so far (a text read in blocks
/// may go on with the rest of it).
std::size_t valid_utf8_length(std::string_view text, bool* cut_short);

/// `text` with each maximal part that is not valid UTF-8 (a byte that begins
/// no sequence, or the bytes of a sequence up to where it goes wrong) made
/// one replacement character U+FFFD, as the Unicode standard recommends and
/// as JSON writers do; valid text comes back as it was.
std::string valid_utf8(std::string_view text);

/// `text` for a message: each byte that is not part of valid UTF-8 written
/// as \xHH (two upper-case hexadecimal digits), the rest as it is.
std::string shown_bytes(std::string_view text);

}  // namespace floodfreq
