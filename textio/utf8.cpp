// Decoding UTF-8 one sequence at a time, to check, mend or show text.
#include "textio/utf8.h"

#include <cstdint>

namespace floodfreq {
namespace {

// The length of the valid UTF-8 sequence at the start of `text`, or, when
// none begins there, minus the length of its maximal invalid part (at least
// one byte).
int sequence_at(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  int length = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong form
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return -1;
  }
  for (int i = 1; i < length; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    if (at >= text.size() || byte(at) < low || byte(at) > high) return -i;
    low = 0x80;
    high = 0xBF;
  }
  return length;
}

}  // namespace

std::size_t valid_utf8_length(std::string_view text, bool* cut_short) {
  std::size_t at = 0;
  *cut_short = false;
  while (at < text.size()) {
    // Eight bytes at a time while they are all ASCII.
    while (at + 8 <= text.size()) {
      std::uint64_t block = 0;
      for (std::size_t i = 0; i < 8; ++i)
        block |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(text[at + i])) << (8 * i);
      if ((block & 0x8080808080808080ULL) != 0) break;
      at += 8;
    }
    if (at == text.size()) break;
    const int length = sequence_at(text.substr(at));
    if (length < 0) {
      // A sequence cut short by the end of the text, not by a wrong byte.
      *cut_short = at + static_cast<std::size_t>(-length) == text.size() &&
                   static_cast<std::uint8_t>(text[at]) >= 0xC2 &&
                   static_cast<std::uint8_t>(text[at]) <= 0xF4;
      return at;
    }
    at += static_cast<std::size_t>(length);
  }
  return at;
}

bool is_valid_utf8(std::string_view text) {
  while (!text.empty()) {
    const int length = sequence_at(text);
    if (length < 0) return false;
    text.remove_prefix(static_cast<std::size_t>(length));
  }
  return true;
}

std::string valid_utf8(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  while (!text.empty()) {
    const int length = sequence_at(text);
    const std::size_t taken = static_cast<std::size_t>(length < 0 ? -length : length);
    if (length > 0) {
      valid.append(text.substr(0, taken));
    } else {
      valid.append("\xEF\xBF\xBD");
    }
    text.remove_prefix(taken);
  }
  return valid;
}

std::string shown_bytes(std::string_view text) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string shown;
  while (!text.empty()) {
    const int length = sequence_at(text);
    const std::size_t taken = static_cast<std::size_t>(length < 0 ? -length : length);
    if (length > 0) {
      shown.append(text.substr(0, taken));
    } else {
      for (const char c : text.substr(0, taken)) {
        const auto b = static_cast<std::uint8_t>(c);
        shown += "\\x";
        shown += kDigits[b >> 4];
        shown += kDigits[b & 0xF];
      }
    }
    text.remove_prefix(taken);
  }
  return shown;
}

}  // namespace floodfreq
