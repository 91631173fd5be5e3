// XML character data: escapes, and replacement of what is not valid UTF-8.
#include "plot/xml_text.h"

namespace floodfreq::plot {
namespace {

// Turns text into XML character data in one pass from front to back. append_xml_text looks at the
// first byte, writes an entity, a replacement or the whole sequence that utf8_length measures,
// then drops what it has used and starts again at the new front.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at the start of `text`, or 0.
std::size_t utf8_length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length;
  unsigned int code;
  if (lead < 0x80) return 1;
  // C0 and C1 are left out because they could only start overlong forms of codes below 0x80, so
  // the overlong test further down needs no case for two bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    // Six bits join per continuation byte: E2 82 AC starts as 0x02, becomes 0x82, then 0x20AC.
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  const bool excluded = code == 0xFFFE || code == 0xFFFF || code > 0x10FFFF;
  return overlong || surrogate || excluded ? 0 : length;
}

}  // namespace

void append_xml_text(std::string& out, std::string_view text) {
  while (!text.empty()) {
    const char c = text.front();
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default: {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') {
          out += kReplacement;
          break;
        }
        const std::size_t length = utf8_length(text);
        if (length == 0) {
          // One byte is dropped below, not a whole sequence, so E2 82 cut short at the end gives
          // two replacements, and a valid character right after a bad byte survives.
          out += kReplacement;
          break;
        }
        out.append(text.substr(0, length));
        text.remove_prefix(length);
        continue;
      }
    }
    text.remove_prefix(1);
  }
}

}  // namespace floodfreq::plot
