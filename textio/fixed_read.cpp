// Fixed-width reads.
#include "textio/fixed_read.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace floodfreq {

bool parse_fixed_integer(std::string_view field, std::int32_t& value) {
  bool negative = false;
  bool signed_or_digit = false;
  std::int64_t magnitude = 0;
  for (const char c : field) {
    if (c == ' ') continue;
    // Blanks are skipped everywhere, so a sign may stand apart from its digits: "- 5" is -5. After
    // a digit or another sign it falls through to the digit test and fails, as in "5-" or "--".
    if ((c == '+' || c == '-') && !signed_or_digit) {
      negative = c == '-';
      signed_or_digit = true;
      continue;
    }
    if (c < '0' || c > '9') return false;
    signed_or_digit = true;
    magnitude = magnitude * 10 + (c - '0');
    // Testing after each digit keeps a long field from overflowing 64 bits. The bound is one above
    // INT32_MAX to admit -2147483648; without the minus the same digits fail below.
    if (magnitude > 2147483648LL) return false;
  }
  if (!negative && magnitude > INT32_MAX) return false;
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

void read_fixed(InputChannel& channel, std::span<const FixedField> fields) {
  std::string_view line;
  if (!channel.next_line(line)) channel.fail(kEndOfFile);
  std::size_t column = 0;
  for (const FixedField& field : fields) {
    const std::size_t width = static_cast<std::size_t>(field.width);
    // A field past the line's end is empty and one that straddles it is cut short; the Text case
    // then pads with blanks, and an empty integer field gives 0.
    const std::string_view taken = column < line.size() ? line.substr(column, width) : "";
    column += width;
    switch (field.kind) {
      case FixedField::Kind::Text: {
        char* out = static_cast<char*>(field.place);
        std::memcpy(out, taken.data(), taken.size());
        std::memset(out + taken.size(), ' ', width - taken.size());
        break;
      }
      case FixedField::Kind::Skip:
        break;
      case FixedField::Kind::Integer:
        if (!parse_fixed_integer(taken, *static_cast<std::int32_t*>(field.place))) {
          channel.fail(kConversionError);
        }
        break;
    }
  }
}

}  // namespace floodfreq
