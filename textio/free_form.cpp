#include "textio/free_form.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace floodfreq {
namespace {

// Characters of a quoted value that are kept: more than any text field holds,
// so that dropping the rest changes no field, while a quote that is never
// closed cannot gather the whole input in memory.
constexpr std::size_t kLongestQuotedValue = 4096;

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_exponent_letter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q';
}

// Shape of a numeric value, as far as the conversion needs it.
struct NumberShape {
  bool valid = false;
  bool integral = true;        // no decimal point and no exponent
  bool plain_for_chars = true;  // acceptable to std::from_chars as it stands
};

NumberShape scan_number(std::string_view text) {
  NumberShape shape;
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '+') shape.plain_for_chars = false;
    ++i;
  }
  std::size_t digits = 0;
  while (i < n && is_digit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    shape.integral = false;
    ++i;
    while (i < n && is_digit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return shape;
  if (i < n && is_exponent_letter(text[i])) {
    shape.integral = false;
    if (text[i] != 'e' && text[i] != 'E') shape.plain_for_chars = false;
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < n && is_digit(text[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return shape;
  }
  shape.valid = i == n;
  return shape;
}

// Converts a valid numeric text that std::from_chars accepts as it stands.
float convert_plain(const char* first, const char* last) {
  float value = 0.0f;
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  if (error == std::errc() && end == last) return value;
  // Beyond the single-precision range: strtof rounds to the nearest value too,
  // giving an infinity or zero (or the nearest subnormal).
  const std::string copy(first, last);
  return std::strtof(copy.c_str(), nullptr);
}

// Converts a valid numeric text; a leading plus sign and the exponent letters D
// and Q are first rewritten into the form std::from_chars reads.
float convert_number(std::string_view text, const NumberShape& shape) {
  if (shape.plain_for_chars) return convert_plain(text.data(), text.data() + text.size());
  char small[128];
  std::string large;
  char* out = small;
  if (text.size() > sizeof small) {
    large.resize(text.size());
    out = large.data();
  }
  std::size_t length = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 0 && c == '+') continue;
    out[length++] = is_exponent_letter(c) ? 'e' : c;
  }
  return convert_plain(out, out + length);
}

// The current line of a free-form read and the position in it.
class FreeReader {
 public:
  explicit FreeReader(InputChannel& channel) : channel_(channel) {}

  // Takes the read's first line; false when the input has ended.
  bool start() {
    position_ = 0;
    return channel_.next_line(line_);
  }

  // Moves to the first character of the next item, over blanks, tabs and lines
  // without a value; false when the input ends first.
  bool find_item() {
    for (;;) {
      skip_blanks();
      if (position_ < line_.size()) return true;
      if (!channel_.next_line(line_)) return false;
      position_ = 0;
    }
  }

  void skip_blanks() {
    while (position_ < line_.size() && is_blank(line_[position_])) ++position_;
  }
  bool at_line_end() const { return position_ >= line_.size(); }
  char peek() const { return line_[position_]; }
  void advance() { ++position_; }

  // A repeat count "r*" at the current position: its value, or 0 when the item
  // does not start with one. Ends the run for a zero or oversized count.
  std::int32_t take_repeat_count() {
    std::size_t end = position_;
    while (end < line_.size() && is_digit(line_[end])) ++end;
    if (end == position_ || end >= line_.size() || line_[end] != '*') return 0;
    std::int64_t count = 0;
    for (std::size_t i = position_; i < end; ++i) {
      count = count * 10 + (line_[i] - '0');
      if (count > INT32_MAX) channel_.fail(kOutOfRange);
    }
    if (count == 0) channel_.fail(kSyntaxError);
    position_ = end + 1;
    return static_cast<std::int32_t>(count);
  }

  // The bare value at the current position: everything up to the next
  // separator or the line end.
  std::string_view take_bare() {
    const std::size_t start = position_;
    while (position_ < line_.size() && !is_separator(line_[position_])) ++position_;
    return line_.substr(start, position_ - start);
  }

  // The quoted value at the current position, without its quotes and with each
  // doubled quote made single; it may run over following lines. Only its first
  // kLongestQuotedValue characters are kept.
  std::string_view take_quoted() {
    std::string& text = channel_.scratch();
    text.clear();
    const auto keep = [&text](std::string_view part) {
      text.append(part.substr(0, kLongestQuotedValue - std::min(text.size(), kLongestQuotedValue)));
    };
    const char quote = line_[position_++];
    for (;;) {
      const std::size_t close = line_.find(quote, position_);
      if (close == std::string_view::npos) {
        keep(line_.substr(position_));
        if (!channel_.next_line(line_)) channel_.fail(kEndOfFile);
        position_ = 0;
        continue;
      }
      keep(line_.substr(position_, close - position_));
      position_ = close + 1;
      if (position_ < line_.size() && line_[position_] == quote) {
        keep(std::string_view(&quote, 1));
        ++position_;
        continue;
      }
      if (position_ < line_.size() && !is_separator(line_[position_])) {
        channel_.fail(kSyntaxError);
      }
      return text;
    }
  }

  [[noreturn]] void fail(ErrorNumber number) const { channel_.fail(number); }
  [[noreturn]] void fail_end() const { channel_.fail(kEndOfFile); }

 private:
  InputChannel& channel_;
  std::string_view line_;
  std::size_t position_ = 0;
};

// A value read from the input: its text and whether it was quoted.
struct FreeValue {
  std::string_view text;
  bool quoted = false;
};

FreeValue take_value(FreeReader& reader, bool quotes_allowed) {
  const char c = reader.peek();
  if (quotes_allowed && (c == '\'' || c == '"')) return {reader.take_quoted(), true};
  return {reader.take_bare(), false};
}

void fit_text(std::string_view text, char* field, int width) {
  const std::size_t size = static_cast<std::size_t>(width);
  const std::size_t copied = std::min(text.size(), size);
  std::memcpy(field, text.data(), copied);
  std::memset(field + copied, ' ', size - copied);
}

void assign(const FreeTarget& target, const FreeValue& value, const FreeReader& reader) {
  switch (target.kind) {
    case FreeTarget::Kind::Text:
      fit_text(value.text, static_cast<char*>(target.place), target.width);
      return;
    case FreeTarget::Kind::Real:
      if (value.quoted || !parse_free_real(value.text, *static_cast<float*>(target.place))) {
        reader.fail(kSyntaxError);
      }
      return;
    case FreeTarget::Kind::Integer:
      if (value.quoted) reader.fail(kSyntaxError);
      switch (parse_free_integer(value.text, *static_cast<std::int32_t*>(target.place))) {
        case IntegerParse::Ok:
          return;
        case IntegerParse::Syntax:
          reader.fail(kSyntaxError);
        case IntegerParse::OutOfRange:
          reader.fail(kOutOfRange);
      }
  }
}

// The free-form read; false only when `end_allowed` and the input ends before
// any value, comma or slash.
bool read_targets(InputChannel& channel, std::span<const FreeTarget> targets, bool end_allowed) {
  FreeReader reader(channel);
  bool started = reader.start();
  std::size_t next = 0;
  while (next < targets.size()) {
    if (!started || !reader.find_item()) {
      if (end_allowed && next == 0) return false;
      reader.fail_end();
    }
    started = true;
    const char c = reader.peek();
    if (c == ',') {  // a null value: the target keeps what it held
      reader.advance();
      ++next;
      continue;
    }
    if (c == '/') return true;
    const std::int32_t repeat = reader.take_repeat_count();
    const std::size_t left = targets.size() - next;
    if (repeat > 0 && (reader.at_line_end() || is_separator(reader.peek()))) {
      next += std::min<std::size_t>(static_cast<std::size_t>(repeat), left);  // r nulls
    } else {
      const std::size_t count = repeat > 0 ? std::min<std::size_t>(repeat, left) : 1;
      const bool any_text = std::any_of(targets.begin() + next, targets.begin() + next + count,
                                        [](const FreeTarget& t) {
                                          return t.kind == FreeTarget::Kind::Text;
                                        });
      const FreeValue value = take_value(reader, any_text);
      for (std::size_t i = 0; i < count; ++i) assign(targets[next + i], value, reader);
      next += count;
    }
    if (next == targets.size()) return true;
    reader.skip_blanks();
    if (!reader.at_line_end()) {
      if (reader.peek() == ',') {
        reader.advance();
      } else if (reader.peek() == '/') {
        return true;
      }
    }
  }
  return true;
}

}  // namespace

void compose_free_line(std::string& out, std::span<const FreeItem> items) {
  out += ' ';
  for (const FreeItem& item : items) {
    if (!item.is_integer) {
      out += item.text;
      continue;
    }
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, item.integer);
    const std::size_t length = static_cast<std::size_t>(result.ptr - digits);
    out.append(length < 12 ? 12 - length : 0, ' ');
    out.append(digits, length);
  }
  out += "\r\n";
}

void write_free_line(OutputChannel& channel, std::span<const FreeItem> items) {
  std::string& line = channel.scratch();
  line.clear();
  compose_free_line(line, items);
  channel.write_text(line);
}

void read_free(InputChannel& channel, std::span<const FreeTarget> targets) {
  read_targets(channel, targets, false);
}

bool read_free_unless_ended(InputChannel& channel, std::span<const FreeTarget> targets) {
  return read_targets(channel, targets, true);
}

bool parse_free_real(std::string_view text, float& value) {
  const NumberShape shape = scan_number(text);
  if (!shape.valid) return false;
  value = convert_number(text, shape);
  return true;
}

IntegerParse parse_free_integer(std::string_view text, std::int32_t& value) {
  const NumberShape shape = scan_number(text);
  if (!shape.valid) return IntegerParse::Syntax;
  if (!shape.integral) {
    const float real = convert_number(text, shape);
    if (!(real >= -2147483648.0f && real < 2147483648.0f)) return IntegerParse::OutOfRange;
    value = static_cast<std::int32_t>(real);
    return IntegerParse::Ok;
  }
  std::size_t i = 0;
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') ++i;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > 2147483648LL) return IntegerParse::OutOfRange;
  }
  if (!negative && magnitude > INT32_MAX) return IntegerParse::OutOfRange;
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return IntegerParse::Ok;
}

}  // namespace floodfreq
