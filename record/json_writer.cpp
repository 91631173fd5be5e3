// The streaming JSON writer: separators by nesting level, and strings escaped.
#include "record/json_writer.h"

#include <charconv>

#include "textio/utf8.h"

namespace floodfreq::record {
namespace {

// Whether `text` holds a byte that a JSON string cannot hold as it stands.
bool needs_escapes(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, a byte from 0x80 up would be negative and pass for a control
    // character, hence the cast.
    const unsigned char byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up need no escape themselves, but they send the text on to the UTF-8 check;
    // plain ASCII skips it.
    if (byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x80) return true;
  }
  return false;
}

// Expects valid UTF-8: bytes of multibyte characters are copied as they are.
void append_escaped(std::string& out, std::string_view text) {
  constexpr std::string_view kHex = "0123456789abcdef";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += kHex[static_cast<unsigned char>(c) >> 4];
          out += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
          out += c;
        }
    }
  }
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  if (!needs_escapes(text)) {
    out += text;
  } else if (is_valid_utf8(text)) {
    append_escaped(out, text);
  } else {
    append_escaped(out, valid_utf8(text));
  }
  out += '"';
}

JsonKey::JsonKey(std::string_view name) {
  append_json_string(text_, name);
  text_ += ':';
}

JsonWriter& JsonWriter::key(std::string_view name) {
  // Needs an open object, since it reads the level at depth_ - 1.
  separate_member();
  append_json_string(*out_, name);
  *out_ += ':';
  // Makes the next value's before_value skip its separator, so no comma lands between the colon
  // and the value.
  after_key_ = true;
  return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
  before_value();
  append_json_string(*out_, text);
  return *this;
}

JsonWriter& JsonWriter::integer(std::int64_t value) {
  before_value();
  // The longest 64-bit value, a sign and 19 digits, takes 20 characters.
  char text[24];
  const auto written = std::to_chars(text, text + sizeof text, value);
  out_->append(text, written.ptr);
  return *this;
}

}  // namespace floodfreq::record
