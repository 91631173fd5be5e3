// Writing lines by fixed layouts.
#include "textio/fixed_layout.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "textio/field_format.h"

namespace floodfreq {
namespace {

// One line being composed: its characters and how far they are filled.
class LineImage {
 public:
  // Moving changes only the column, not the filled length, so a skip at the end of a line adds no
  // trailing blanks.
  void move_to(std::size_t column) { column_ = std::min(column, chars_.size()); }
  void move_by(std::size_t count) { move_to(column_ + count); }

  // Room for `width` characters at the current column, which then moves past
  // them; the part that would lie beyond the line's capacity is dropped.
  char* claim(std::size_t width, char* spill) {
    // Skipped columns are blanked only when a later element claims room: with 3 filled and the
    // column at offset 10, offsets 3 to 9 become blanks.
    if (column_ > filled_) std::memset(chars_.data() + filled_, ' ', column_ - filled_);
    if (column_ + width > chars_.size()) {
      column_ = chars_.size();
      filled_ = chars_.size();
      return spill;
    }
    char* place = chars_.data() + column_;
    column_ += width;
    // After a move back to an earlier column, the line keeps its farthest filled end.
    filled_ = std::max(filled_, column_);
    return place;
  }

  void end_line(std::string& out) {
    out.append(chars_.data(), filled_);
    out += "\r\n";
    // The old characters may stay, since only filled columns are output and gaps are blanked
    // again.
    column_ = filled_ = 0;
  }

 private:
  std::array<char, 512> chars_;
  std::size_t column_ = 0;
  std::size_t filled_ = 0;
};

}  // namespace

void compose_fixed(std::string& out, std::span<const LayoutElement> layout,
                   std::span<const FieldValue> values) {
  LineImage line;
  std::array<char, 512> spill;
  std::size_t next_value = 0;
  const FieldValue none(std::string_view{});
  // Only Real, Integer and Text elements take a value. Once the values run out they get `none`,
  // which reads as 0.0, 0 or an empty text. The value's type is not checked: an integer given to a
  // Real field reads as 0.0.
  auto take = [&]() -> const FieldValue& {
    return next_value < values.size() ? values[next_value++] : none;
  };
  for (const LayoutElement& element : layout) {
    // Without the clamp a negative width would become a huge size_t.
    const std::size_t width = static_cast<std::size_t>(std::max(element.width, 0));
    switch (element.kind) {
      case LayoutElement::Kind::Literal: {
        const std::string_view text = element.literal_text.substr(0, spill.size());
        char* place = line.claim(text.size(), spill.data());
        // An empty view may hold a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!text.empty()) std::memcpy(place, text.data(), text.size());
        break;
      }
      case LayoutElement::Kind::Real:
        format_real_field(line.claim(width, spill.data()), take().real, element.width,
                          element.decimals);
        break;
      case LayoutElement::Kind::Integer:
        format_integer_field(line.claim(width, spill.data()), take().integer, element.width);
        break;
      case LayoutElement::Kind::Text: {
        const std::string_view text = take().text.substr(0, width);
        char* place = line.claim(width, spill.data());
        if (!text.empty()) std::memcpy(place, text.data(), text.size());
        // The claimed columns may hold old characters, so the rest of the field is blanked
        // explicitly.
        std::memset(place + text.size(), ' ', width - text.size());
        break;
      }
      case LayoutElement::Kind::Skip:
        line.move_by(width);
        break;
      case LayoutElement::Kind::Column:
        // Layout columns count from 1 and offsets from 0, so column 10 is offset 9.
        line.move_to(width > 0 ? width - 1 : 0);
        break;
      case LayoutElement::Kind::NewLine:
        line.end_line(out);
        break;
    }
  }
  // The last line is ended here, so a layout that finishes with a NewLine produces an extra empty
  // line.
  line.end_line(out);
}

void write_fixed_line(OutputChannel& channel, std::span<const LayoutElement> layout,
                      std::span<const FieldValue> values) {
  channel.write_composed([&](std::string& text) { compose_fixed(text, layout, values); });
}

}  // namespace floodfreq
