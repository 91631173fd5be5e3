// Free-form writing and reading.
#include "textio/free_form.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "textio/free_number.h"
#include "textio/read_memo.h"

namespace floodfreq {
namespace {

// Characters of a quoted value that are kept: more than any text field holds,
// so that dropping the rest changes no field, while a quote that is never
// closed cannot gather the whole input in memory.
constexpr std::size_t kLongestQuotedValue = 4096;

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}
bool is_separator(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == '/';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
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
    while (position_ < line_.size() && is_blank(line_[position_]))
      ++position_;
  }
  bool at_line_end() const { return position_ >= line_.size(); }
  char peek() const { return line_[position_]; }
  void advance() { ++position_; }
  // The part of the current line from the current position on.
  std::string_view rest() const { return line_.substr(std::min(position_, line_.size())); }
  // The column (from 1) at which rest() begins.
  std::size_t rest_column() const { return std::min(position_, line_.size()) + 1; }
  std::int64_t line_number() const { return channel_.line_number(); }
  // The current column, from 1.
  std::size_t column() const { return position_ + 1; }

  // A repeat count "r*" at the current position: its value, or 0 when the item
  // does not start with one. Ends the run for a zero or oversized count.
  std::int32_t take_repeat_count() {
    std::size_t end = position_;
    while (end < line_.size() && is_digit(line_[end]))
      ++end;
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

  // The common item of a numeric target: a number that is not a repeat count.
  // Converts it into `target` and returns true; returns false, leaving the
  // position, when the item starts with a repeat count.
  bool take_plain_number(const FreeTarget& target) {
    const char* const first = line_.data() + position_;
    const char* const last = line_.data() + line_.size();
    ScannedNumber number;
    const char* const stop = scan_free_number(first, last, number);
    if (stop != last && *stop == '*' && stop != first && !number.has_sign && number.integral) {
      return false;
    }
    if (!number.complete || (stop != last && !is_separator(*stop))) fail(kSyntaxError);
    const std::string_view text(first, static_cast<std::size_t>(stop - first));
    position_ += text.size();
    if (target.kind == FreeTarget::Kind::Real) {
      *static_cast<float*>(target.place) = number_value(text, number);
      return true;
    }
    switch (integer_value(text, number, *static_cast<std::int32_t*>(target.place))) {
      case IntegerParse::Ok:
        return true;
      case IntegerParse::Syntax:
        fail(kSyntaxError);
      case IntegerParse::OutOfRange:
        fail(kOutOfRange);
    }
    return true;
  }

  // The bare value at the current position: everything up to the next
  // separator or the line end.
  std::string_view take_bare() {
    const std::size_t start = position_;
    while (position_ < line_.size() && !is_separator(line_[position_]))
      ++position_;
    return line_.substr(start, position_ - start);
  }

  // The quoted value at the current position, without its quotes and with each
  // doubled quote made single; it may run over following lines. Only its first
  // kLongestQuotedValue characters are kept. When the value `ends_read`, nothing
  // after its closing quote is looked at; otherwise a separator or the line end
  // must follow it.
  std::string_view take_quoted(bool ends_read) {
    std::string& text = quoted_;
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
      if (!ends_read && position_ < line_.size() && !is_separator(line_[position_])) {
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
  std::string quoted_;  // the last quoted value taken
};

// A value read from the input: its text and whether it was quoted.
struct FreeValue {
  std::string_view text;
  bool quoted = false;
};

// The value at the current position; `ends_read` when it fills the read's last
// target.
FreeValue take_value(FreeReader& reader, bool quotes_allowed, bool ends_read) {
  const char c = reader.peek();
  if (quotes_allowed && (c == '\'' || c == '"')) return {reader.take_quoted(ends_read), true};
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

// Any other item at the current position: a value for a text target, or an
// item that starts with a repeat count "r*" (r nulls, or one value for the
// next r targets). Moves `next` past the targets it supplied; false when they
// are nulls.
bool read_general_item(FreeReader& reader, std::span<const FreeTarget> targets, std::size_t& next) {
  const std::int32_t repeat = is_digit(reader.peek()) ? reader.take_repeat_count() : 0;
  const std::size_t left = targets.size() - next;
  if (repeat > 0 && (reader.at_line_end() || is_separator(reader.peek()))) {
    next += std::min<std::size_t>(static_cast<std::size_t>(repeat), left);
    return false;
  }
  const std::size_t count = repeat > 0 ? std::min<std::size_t>(repeat, left) : 1;
  bool any_text = false;
  for (std::size_t i = next; i < next + count; ++i) {
    any_text = any_text || targets[i].kind == FreeTarget::Kind::Text;
  }
  const FreeValue value = take_value(reader, any_text, next + count == targets.size());
  for (std::size_t i = 0; i < count; ++i)
    assign(targets[next + i], value, reader);
  next += count;
  return true;
}

// Notes in `trace` that targets `first` to `last` (not included) are left
// unset by the comma or slash at the reader's position.
void note_null_places(FreeReadTrace& trace, std::size_t first, std::size_t last,
                      const FreeReader& reader) {
  for (std::size_t i = first; i < last && i < trace.places.size(); ++i) {
    trace.places[i] = {reader.line_number(), reader.column(), 0};
  }
}

// Notes in `trace` that targets `first` to `last` (not included) took the item
// that began at `line`, `column` and ends at the reader's position.
void note_places(FreeReadTrace& trace, std::size_t first, std::size_t last, std::int64_t line,
                 std::size_t column, const FreeReader& reader) {
  const std::size_t length =
      reader.line_number() == line && reader.column() > column ? reader.column() - column : 0;
  for (std::size_t i = first; i < last && i < trace.places.size(); ++i) {
    trace.places[i] = {line, column, length};
  }
}

// Parses one free-form read; false only when `end_allowed` and the input ends
// before any value, comma or slash. Notes its progress in `trace`, and in
// `memo`, when there is one, the targets it gives a value.
bool parse_targets(InputChannel& channel, std::span<const FreeTarget> targets, bool end_allowed,
                   FreeReadTrace& trace, ReadMemo* memo) {
  FreeReader reader(channel);
  bool started = reader.start();
  std::size_t& next = trace.targets_passed;
  next = 0;
  trace.first_line = 0;
  trace.unread = {};
  trace.unread_column = 0;
  trace.item_line = 0;
  trace.item_column = 0;
  std::fill(trace.places.begin(), trace.places.end(), FreeValuePlace{});
  while (next < targets.size()) {
    if (!started || !reader.find_item()) {
      if (end_allowed && next == 0) return false;
      reader.fail_end();
    }
    started = true;
    trace.item_line = reader.line_number();
    trace.item_column = reader.column();
    if (trace.first_line == 0) trace.first_line = trace.item_line;
    const char c = reader.peek();
    const std::size_t first = next;
    if (c == ',') {  // a null value: the target keeps what it held
      note_null_places(trace, first, first + 1, reader);
      reader.advance();
      ++next;
      continue;
    }
    if (c == '/') {
      note_null_places(trace, first, targets.size(), reader);
      break;
    }
    if (targets[next].kind != FreeTarget::Kind::Text && reader.take_plain_number(targets[next])) {
      ++next;
      note_places(trace, first, next, trace.item_line, trace.item_column, reader);
      if (memo != nullptr) memo->filled(first, next);
    } else if (read_general_item(reader, targets, next)) {
      note_places(trace, first, next, trace.item_line, trace.item_column, reader);
      if (memo != nullptr) memo->filled(first, next);
    } else {
      note_places(trace, first, next, trace.item_line, trace.item_column, reader);
      for (std::size_t i = first; i < next && i < trace.places.size(); ++i)
        trace.places[i].length = 0;
    }
    if (next == targets.size()) break;
    // The separator after the item: blanks, then at most one comma or a slash.
    reader.skip_blanks();
    if (!reader.at_line_end()) {
      if (reader.peek() == ',') {
        reader.advance();
      } else if (reader.peek() == '/') {
        note_null_places(trace, next, targets.size(), reader);
        break;
      }
    }
  }
  if (started) {
    trace.unread = reader.rest();
    trace.unread_column = reader.rest_column();
  }
  return true;
}

// The free-form read, taken from the channel's memo when it holds the same
// read of the same bytes, and otherwise parsed, and then kept by the memo with
// the places of all its values (the caller's trace gets them only when it asked).
bool read_targets(InputChannel& channel, std::span<const FreeTarget> targets, bool end_allowed,
                  FreeReadTrace& trace) {
  ReadMemo* const memo = channel.read_memo();
  if (memo == nullptr) return parse_targets(channel, targets, end_allowed, trace, nullptr);
  if (memo->reuse(channel, targets, trace)) return true;
  memo->start(channel, targets.size());
  const std::span<FreeValuePlace> asked = trace.places;
  if (asked.empty()) trace.places = memo->places();
  struct GiveBackPlaces {
    FreeReadTrace& trace;
    std::span<FreeValuePlace> asked;
    ~GiveBackPlaces() { trace.places = asked; }
  } give_back{trace, asked};
  if (!parse_targets(channel, targets, end_allowed, trace, memo)) return false;
  memo->keep(channel, targets, trace);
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
  channel.write_composed([&](std::string& line) { compose_free_line(line, items); });
}

void read_free(InputChannel& channel, std::span<const FreeTarget> targets) {
  FreeReadTrace trace;
  read_targets(channel, targets, false, trace);
}

bool read_free_unless_ended(InputChannel& channel, std::span<const FreeTarget> targets) {
  FreeReadTrace trace;
  return read_targets(channel, targets, true, trace);
}

void read_free(InputChannel& channel, std::span<const FreeTarget> targets, FreeReadTrace& trace) {
  read_targets(channel, targets, false, trace);
}

bool read_free_unless_ended(InputChannel& channel, std::span<const FreeTarget> targets,
                            FreeReadTrace& trace) {
  return read_targets(channel, targets, true, trace);
}

}  // namespace floodfreq
