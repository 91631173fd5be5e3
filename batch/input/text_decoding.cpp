// Decoding a sites file's text into UTF-8, and deciding its encoding.
#include "batch/input/text_decoding.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "batch/common/batch_failure.h"
#include "textio/letter_case.h"
#include "textio/utf8.h"

namespace floodfreq::batch {
namespace {

// The bytes asked of the source at a time. A refill may decode a few more, since the undecoded end
// of the block before is kept in front of them.
constexpr std::size_t kBlock = std::size_t{1} << 16;
// The bytes of text kept from the blocks handed on, to show before a fault.
constexpr std::size_t kContext = 64;
// This mark serves to decide the encoding and is left in the text; the two UTF-16 marks below are
// also taken off by refill().
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// The characters of the bytes 0x80 to 0x9F in Windows-1252; the five it
// leaves undefined stand for the control characters of their numbers.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Appends one code point in one to four bytes: the lead byte tells the length and the others carry
// six bits each. U+20AC gives E2 82 AC. Surrogates are not checked for here, so decode_utf16()
// must join or refuse them first.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Whether the first bytes of `head` alternate with null bytes as ASCII text in
// UTF-16 does: the null byte second (little-endian) or first (big-endian).
std::optional<TextEncoding> utf16_by_null_bytes(std::string_view head) {
  // Looks at no more than 32 bytes, and at no fewer than two pairs, as a single null byte would be
  // thin evidence.
  const std::size_t pairs = std::min<std::size_t>(head.size() / 2, 16);
  if (pairs < 2) return std::nullopt;
  // Both orders stay possible until a pair contradicts them. The bytes 53 00 rule out big-endian
  // and 00 53 little-endian; a pair with two nulls or with none rules out both.
  bool little = true;
  bool big = true;
  for (std::size_t i = 0; i < pairs; ++i) {
    const char first = head[2 * i];
    const char second = head[2 * i + 1];
    little = little && first != '\0' && second == '\0';
    big = big && first == '\0' && second != '\0';
  }
  if (little) return TextEncoding::Utf16Le;
  if (big) return TextEncoding::Utf16Be;
  return std::nullopt;
}

}  // namespace

std::string_view encoding_name(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return "UTF-8";
    case TextEncoding::Utf16Le:
      return "UTF-16LE";
    case TextEncoding::Utf16Be:
      return "UTF-16BE";
    // Leaves the switch for the return below it, so that the function ends in a return whatever
    // value it is given.
    case TextEncoding::Windows1252:
      break;
  }
  return "Windows-1252";
}

std::optional<EncodingChoice> encoding_named(std::string_view name) {
  const std::string key = lower_case(name);
  if (key == "utf-8" || key == "utf8") return EncodingChoice{TextEncoding::Utf8};
  // The byte order is left open here: with no encoding set, decide_encoding() looks for the mark
  // at the head of the text.
  if (key == "utf-16" || key == "utf16") return EncodingChoice{std::nullopt, true};
  if (key == "utf-16le") return EncodingChoice{TextEncoding::Utf16Le};
  if (key == "utf-16be") return EncodingChoice{TextEncoding::Utf16Be};
  if (key == "cp1252" || key == "windows-1252") return EncodingChoice{TextEncoding::Windows1252};
  return std::nullopt;
}

std::int64_t first_line_not_utf8(std::string_view text, bool whole) {
  bool cut_short = false;
  const std::size_t valid = valid_utf8_length(text, &cut_short);
  // An unfinished sequence at the end is forgiven when more text may follow. For "a\ncaf\xC3" the
  // answer is 2 when that is the whole text and 0 when it is its beginning.
  if (valid == text.size() || (cut_short && !whole)) return 0;
  LineCount lines;
  lines.add(text.substr(0, valid));
  return lines.line;
}

EncodingDecision decide_encoding(std::string_view head, const std::optional<EncodingChoice>& chosen,
                                 std::int64_t not_utf8_line) {
  const bool little_mark = head.starts_with(kUtf16LeMark);
  const bool big_mark = head.starts_with(kUtf16BeMark);
  // A named encoding wins over everything the text shows, even a byte order mark that says
  // otherwise.
  if (chosen && chosen->encoding) return {*chosen->encoding, EncodingReason::Chosen};
  // What is left is UTF-16 without a byte order: big-endian if its mark is there, little-endian in
  // all other cases.
  if (chosen) {
    return {big_mark ? TextEncoding::Utf16Be : TextEncoding::Utf16Le, EncodingReason::Chosen};
  }
  if (head.starts_with(kUtf8Mark)) return {TextEncoding::Utf8, EncodingReason::ByteOrderMark};
  if (little_mark) return {TextEncoding::Utf16Le, EncodingReason::ByteOrderMark};
  if (big_mark) return {TextEncoding::Utf16Be, EncodingReason::ByteOrderMark};
  // This must come before the check on UTF-8, because a null byte is valid UTF-8: ASCII text in
  // UTF-16 without a mark would pass as UTF-8 with nulls in it.
  if (const auto utf16 = utf16_by_null_bytes(head)) return {*utf16, EncodingReason::NullBytes};
  if (not_utf8_line != 0) {
    return {TextEncoding::Windows1252, EncodingReason::NotUtf8, not_utf8_line};
  }
  return {TextEncoding::Utf8, EncodingReason::ValidUtf8};
}

void LineCount::add(std::string_view text) {
  // An empty piece must leave after_cr as it was, and the code below reads the first and last
  // bytes.
  if (text.empty()) return;
  // Every LF and every CR ends a line, but for the LF of a CR LF. Most texts
  // have lines that end alike, so the bytes are counted, not looked at one by one.
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  std::int64_t ends = std::count(begin, end, '\n');
  // The CR that ended the piece before has been counted already, so an LF at the start of this one
  // only completes the pair.
  if (after_cr && *begin == '\n') --ends;
  for (const char* cr = static_cast<const char*>(std::memchr(begin, '\r', text.size()));
       cr != nullptr; cr = static_cast<const char*>(
                          std::memchr(cr + 1, '\r', static_cast<std::size_t>(end - cr - 1)))) {
    ++ends;
    // The LF of this pair was counted with the others above, so one is taken back. In "a\r\nb\r"
    // the LF gives 1, the first CR adds 1 and takes 1 away, and the last CR adds 1: two line ends.
    if (cr + 1 < end && cr[1] == '\n') --ends;
  }
  line += ends;
  after_cr = end[-1] == '\r';
}

DecodingSource::DecodingSource(ByteSource& source, std::string name, TextEncoding encoding)
    : source_(source), name_(std::move(name)), encoding_(encoding) {}

std::size_t DecodingSource::read(char* buffer, std::size_t size) {
  // A loop, since a refill can succeed and yet decode nothing, as when the bytes read so far end
  // inside the first character. Returning 0 then would look like the end of the text.
  while (taken_ == decoded_.size()) {
    if (!refill()) return 0;
  }
  const std::size_t count = std::min(size, decoded_.size() - taken_);
  // What does not fit in the buffer stays in decoded_, and taken_ marks where the next call goes
  // on.
  decoded_.copy(buffer, count, taken_);
  taken_ += count;
  return count;
}

// Replaces decoded_ with the next decoded block and returns false at the end of the text. It may
// be called only once decoded_ has been handed on in full, because it clears it.
bool DecodingSource::refill() {
  if (ended_) return false;
  // The end of the last line handed on, for a failure's context.
  const std::size_t line_end = decoded_.find_last_of("\r\n");
  // A block without a line end continues the line in context_; otherwise the context starts again
  // after the last line end. This has to happen before decoded_ is cleared.
  if (line_end == std::string::npos) {
    context_ += decoded_;
  } else {
    context_.assign(decoded_, line_end + 1);
  }
  if (context_.size() > kContext) context_.erase(0, context_.size() - kContext);
  decoded_.clear();
  taken_ = 0;
  // The bytes left undecoded stay in front and the new block is read in behind them, which joins a
  // character split between two blocks.
  const std::size_t kept = raw_.size();
  raw_.resize(kept + kBlock);
  const std::size_t count = source_.read(raw_.data() + kept, kBlock);
  raw_.resize(kept + count);
  const bool last = count == 0;
  ended_ = last;
  std::string_view bytes = raw_;
  // A source may hand on very few bytes at a time, so decoding waits for three bytes or for the
  // end before it looks for a mark, and looks once.
  if (!started_ && (bytes.size() >= 3 || last)) {
    started_ = true;
    // UTF-16's byte order mark is no character of the text.
    const std::string_view mark = encoding_ == TextEncoding::Utf16Le   ? kUtf16LeMark
                                  : encoding_ == TextEncoding::Utf16Be ? kUtf16BeMark
                                                                       : std::string_view();
    // Erasing changes raw_ under the view in bytes, so the decoders below are given raw_ itself.
    if (!mark.empty() && bytes.starts_with(mark)) raw_.erase(0, mark.size());
  } else if (!started_) {
    return true;  // too few bytes yet to tell a mark
  }
  // The decoders fill decoded_ and remove from raw_ what they used; what they leave is waited for,
  // or is a fault once last is set.
  switch (encoding_) {
    case TextEncoding::Utf8:
      decode_utf8(raw_, last);
      break;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
      decode_utf16(raw_, last);
      break;
    case TextEncoding::Windows1252:
      decode_windows_1252(raw_);
      break;
  }
  // Reached only when the block decoded without a fault. The decoders that fail count the lines
  // before the fault themselves, so no text is counted twice.
  count_lines(decoded_);
  // An empty result is the end only if the source has ended too. If the last read still yields
  // text, this returns true and the next call stops at ended_.
  return !decoded_.empty() || !ended_;
}

void DecodingSource::decode_utf8(std::string_view bytes, bool last) {
  bool cut_short = false;
  const std::size_t valid = valid_utf8_length(bytes, &cut_short);
  if (valid < bytes.size() && (!cut_short || last)) {
    // Brings line_ up to the line of the fault before fail() puts it in the message. decoded_ is
    // still empty here, so the valid bytes are passed as the text before the fault.
    count_lines(bytes.substr(0, valid));
    // The bytes at fault: the one that begins no sequence, or those of the
    // sequence up to where it goes wrong.
    std::size_t length = 1;
    // Continuation bytes are taken in only after a lead byte, up to four bytes in all: E2 82 41
    // shows E2 82, while a stray 82 is shown alone.
    while (valid + length < bytes.size() && length < 4 &&
           (static_cast<unsigned char>(bytes[valid + length]) & 0xC0) == 0x80 &&
           static_cast<unsigned char>(bytes[valid]) >= 0xC0)
      ++length;
    fail("not valid UTF-8", bytes.substr(valid, length), bytes.substr(0, valid));
  }
  decoded_.assign(bytes.substr(0, valid));
  // A sequence cut by the block's end stays for the next one: C3 now and A9 later give one
  // character. The erase comes last because bytes is a view of raw_.
  raw_.erase(0, valid);
}

void DecodingSource::decode_utf16(std::string_view bytes, bool last) {
  const bool little = encoding_ == TextEncoding::Utf16Le;
  // Puts two bytes together in the file's order: 41 00 is 0x0041 in little-endian and 0x4100 in
  // big-endian. The caller makes sure that both bytes are there.
  const auto unit = [&](std::size_t at) -> char16_t {
    const auto b0 = static_cast<unsigned char>(bytes[at]);
    const auto b1 = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<char16_t>(little ? b0 | (b1 << 8) : (b0 << 8) | b1);
  };
  std::size_t at = 0;
  while (at + 2 <= bytes.size()) {
    const char16_t first = unit(at);
    // A low surrogate that follows a high one is used up with it below, so one met here has no
    // partner.
    if (first >= 0xDC00 && first <= 0xDFFF) {
      count_lines(decoded_);
      fail("not valid UTF-16 (a low surrogate alone)", bytes.substr(at, 2), decoded_);
    }
    if (first >= 0xD800 && first <= 0xDBFF) {
      if (at + 4 > bytes.size()) break;  // its pair comes with the next block
      const char16_t second = unit(at + 2);
      if (second < 0xDC00 || second > 0xDFFF) {
        count_lines(decoded_);
        fail("not valid UTF-16 (a high surrogate alone)", bytes.substr(at, 2), decoded_);
      }
      // Each half carries ten bits, counted from 0x10000. D83D DE00 gives 0x10000 + 0xF400 +
      // 0x200, which is U+1F600.
      append_utf8(decoded_, 0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) +
                                (static_cast<char32_t>(second) - 0xDC00));
      at += 4;
      continue;
    }
    append_utf8(decoded_, first);
    at += 2;
  }
  // What can be left is an odd byte, or a high surrogate with at most one byte after it. Before
  // the last read it waits in raw_; now nothing can complete it.
  if (last && at < bytes.size()) {
    count_lines(decoded_);
    fail("not valid UTF-16 (the text ends inside a character)", bytes.substr(at), decoded_);
  }
  raw_.erase(0, at);
}

void DecodingSource::decode_windows_1252(std::string_view bytes) {
  decoded_.reserve(bytes.size());
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      decoded_ += c;
    } else if (b < 0xA0) {
      // The table begins at 0x80, so byte 0x80 takes entry 0, U+20AC, and grows to three bytes.
      append_utf8(decoded_, kWindows1252High[b - 0x80]);
    } else {
      // From 0xA0 on, the byte is its own code point: E9 is U+00E9, written C3 A9.
      append_utf8(decoded_, b);
    }
  }
  // Every byte is a whole character, so nothing is carried over to the next block.
  raw_.clear();
}

void DecodingSource::count_lines(std::string_view text) {
  // Starts from the state the last piece left, so that a CR LF split between two pieces ends one
  // line.
  LineCount lines{line_, after_cr_};
  lines.add(text);
  line_ = lines.line;
  after_cr_ = lines.after_cr;
}

// Builds the message and throws it. The caller must have counted the lines up to the fault first,
// because line_ is printed as it stands.
void DecodingSource::fail(std::string_view what, std::string_view bad,
                          std::string_view before_now) const {
  // The text before the fault on its line, at most its last 24 bytes from
  // where a character begins.
  const std::string text = context_ + std::string(before_now);
  std::string_view before = text;
  const std::size_t line_start = before.find_last_of("\r\n");
  if (line_start != std::string_view::npos) before.remove_prefix(line_start + 1);
  if (before.size() > 24) before.remove_prefix(before.size() - 24);
  // The cut to 24 bytes may fall inside a character; dropping its remaining continuation bytes
  // keeps the quoted text valid UTF-8.
  while (!before.empty() && (static_cast<unsigned char>(before.front()) & 0xC0) == 0x80)
    before.remove_prefix(1);
  std::string shown;
  // The bytes at fault are shown in hexadecimal, since they may not be printable: the byte E9
  // becomes the four characters \xE9.
  for (const char c : bad) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    const auto b = static_cast<unsigned char>(c);
    shown += "\\x";
    shown += kDigits[b >> 4];
    shown += kDigits[b & 0xF];
  }
  std::string message =
      name_ + ", line " + std::to_string(line_) + ": " + std::string(what) + ": " + shown;
  if (!before.empty()) message += " after \"" + std::string(before) + "\"";
  // The advice is given for UTF-8 alone, where the cause may well be a file in another encoding.
  if (encoding_ == TextEncoding::Utf8) {
    message += "; name the file's encoding with --encoding (cp1252 for Windows-1252)";
  }
  throw BatchFailure{std::move(message)};
}

}  // namespace floodfreq::batch
