// Byte-order marks and decimal commas in the text of a data file.
#include "check/text_faults.h"

#include <string>
#include <vector>

namespace floodfreq::check {
namespace {

struct ByteOrderMark {
  std::string_view bytes;
  const char* what;
};

constexpr ByteOrderMark kByteOrderMarks[] = {
    {"\xEF\xBB\xBF",
     "a UTF-8 byte-order mark (the bytes EF BB BF that some editors write before the text): "
     "the programs read those bytes as the first characters of this line; save the file "
     "without it"},
    {"\xFF\xFE",
     "a UTF-16 byte-order mark (the bytes FF FE): the file is UTF-16 text, which the programs "
     "cannot read; save it as plain ASCII text"},
    {"\xFE\xFF",
     "a UTF-16 byte-order mark (the bytes FE FF): the file is UTF-16 text, which the programs "
     "cannot read; save it as plain ASCII text"},
};

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// Whether `text` is digits (at least one) from `from` to its end, with an
// exponent letter, an optional sign and digits after them allowed.
bool digits_with_exponent(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_digit(text[i]))
    ++i;
  if (i == 0) return false;
  if (i == text.size()) return true;
  if (std::string_view("EeDdQq").find(text[i]) == std::string_view::npos) return false;
  ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t digits = i;
  while (i < text.size() && is_digit(text[i]))
    ++i;
  return i == text.size() && i > digits;
}

// Whether `word` is a number written with a decimal comma: [sign] digits ","
// digits [exponent].
bool is_decimal_comma_value(std::string_view word) {
  const std::size_t comma = word.find(',');
  if (comma == std::string_view::npos || word.find(',', comma + 1) != std::string_view::npos) {
    return false;
  }
  std::string_view whole = word.substr(0, comma);
  if (whole.starts_with('+') || whole.starts_with('-')) whole.remove_prefix(1);
  if (whole.empty() || whole.find_first_not_of("0123456789") != std::string_view::npos) {
    return false;
  }
  return digits_with_exponent(word.substr(comma + 1));
}

}  // namespace

std::size_t decimal_comma_column(std::string_view line) {
  std::size_t first = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_blank(line[i]))
      ++i;
    const std::size_t start = i;
    // A quoted value is text, whatever it holds.
    if (i < line.size() && (line[i] == '\'' || line[i] == '"')) {
      const std::size_t close = line.find(line[i], i + 1);
      i = close == std::string_view::npos ? line.size() : close + 1;
      continue;
    }
    while (i < line.size() && !is_blank(line[i]))
      ++i;
    const std::string_view word = line.substr(start, i - start);
    if (word.find(',') == std::string_view::npos) continue;
    // A comma that separates values anywhere on the line: the line is
    // written with commas between its values, not inside them.
    if (!is_decimal_comma_value(word)) return 0;
    if (first == 0) first = start + 1;
  }
  return first;
}

void check_text_faults(const FileText& text, FileFindings& findings) {
  const std::string_view first_line = text.line(1);
  for (const ByteOrderMark& mark : kByteOrderMarks) {
    if (first_line.starts_with(mark.bytes)) {
      findings.error({1, 1}, "byte-order-mark", std::string("the file begins with ") + mark.what);
      break;
    }
  }
  Place first;
  std::size_t lines = 0;
  for (std::int64_t number = 1; number <= text.line_count(); ++number) {
    const std::size_t column = decimal_comma_column(text.line(number));
    if (column == 0) continue;
    if (lines++ == 0) first = {number, static_cast<std::int64_t>(column)};
  }
  if (lines == 0) return;
  const std::string_view line = text.line(first.line);
  const std::size_t start = static_cast<std::size_t>(first.column - 1);
  std::size_t end = start;
  while (end < line.size() && !is_blank(line[end]))
    ++end;
  const std::string word(line.substr(start, end - start));
  const std::size_t comma = word.find(',');
  std::string message = "the file uses a decimal comma: '" + word + "' reads as the two values " +
                        word.substr(0, comma) + " and " + word.substr(comma + 1) +
                        ", since a comma separates values; write a decimal point";
  if (lines > 1) {
    message += " (" + std::to_string(lines) + " lines hold such values; this is the first)";
  }
  findings.error(first, "decimal-comma", message);
}

}  // namespace floodfreq::check
