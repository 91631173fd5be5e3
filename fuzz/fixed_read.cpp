// Fuzz target: fixed-width reads of arbitrary lines into arbitrary field
// layouts, checked against the line the channel should give and an independent
// reading of each integer field.
//
// Input: byte 0 gives the number of fields (1 to 4, bits 0 and 1) and turns on
// stretching (see stretched(), bit 7); the next bytes give one field each (kind
// text, skip or integer; width 1 to 80); the rest is the channel's contents. Reads repeat until the
// input ends.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "textio/channel.h"
#include "textio/fixed_read.h"
#include "textio/test_support.h"

namespace {

using floodfreq::FixedField;
using namespace floodfreq::fuzz;
using floodfreq::testing::io_failure_of;

struct FieldShape {
  FixedField::Kind kind;
  int width;
};

// The value of an integer field as the rules read it: blanks are ignored, a
// sign may lead, the rest are digits, an all-blank field is 0; nothing when the
// field holds anything else or the value needs more than 32 bits.
std::optional<std::int32_t> expected_integer(std::string_view field) {
  std::string packed;
  for (const char c : field) {
    if (c != ' ') packed += c;
  }
  std::size_t i = 0;
  bool negative = false;
  if (i < packed.size() && (packed[i] == '+' || packed[i] == '-')) negative = packed[i++] == '-';
  std::int64_t magnitude = 0;
  for (; i < packed.size(); ++i) {
    if (packed[i] < '0' || packed[i] > '9') return std::nullopt;
    magnitude = magnitude * 10 + (packed[i] - '0');
    if (magnitude > (std::int64_t{1} << 31)) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// The `width` characters of `line` from column `column` (counted from 0), as
// if the line were padded with blanks.
std::string columns(std::string_view line, std::size_t column, int width) {
  std::string taken(static_cast<std::size_t>(width), ' ');
  for (std::size_t k = 0; k < taken.size() && column + k < line.size(); ++k) {
    taken[k] = line[column + k];
  }
  return taken;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile file;
  if (size < 1) return 0;
  const std::size_t field_count = 1 + (data[0] & 0x3);
  if (size < 1 + field_count) return 0;
  std::vector<FieldShape> shapes;
  for (std::size_t f = 0; f < field_count; ++f) {
    const std::uint8_t b = data[1 + f];
    static constexpr FixedField::Kind kKinds[] = {FixedField::Kind::Text, FixedField::Kind::Skip,
                                                  FixedField::Kind::Integer};
    shapes.push_back({kKinds[b % 3], 1 + (b / 3) % 80});
  }
  const std::string contents =
      stretched(as_text(data + 1 + field_count, size - 1 - field_count), (data[0] & 0x80) != 0);
  file.fill(contents);
  const std::vector<std::string_view> lines = split_lines(contents);

  floodfreq::InputChannel channel(file.fd(), "fuzz input");
  for (std::size_t read = 0;; ++read) {
    std::vector<GuardedField> texts;
    std::vector<std::int32_t> integers(shapes.size(), 0x5eed5eed);
    texts.reserve(shapes.size());
    std::vector<FixedField> fields;
    for (std::size_t f = 0; f < shapes.size(); ++f) {
      switch (shapes[f].kind) {
        case FixedField::Kind::Text:
          texts.emplace_back(shapes[f].width);
          fields.push_back(FixedField::text(texts.back().data(), shapes[f].width));
          break;
        case FixedField::Kind::Skip:
          fields.push_back(FixedField::skip(shapes[f].width));
          break;
        case FixedField::Kind::Integer:
          fields.push_back(FixedField::integer(integers[f], shapes[f].width));
          break;
      }
    }
    const std::optional<floodfreq::IoFailure> end =
        io_failure_of([&] { floodfreq::read_fixed(channel, fields); });

    // What the read should have done: take line `read`, fill the fields in
    // order, stop at the first integer field that cannot be read.
    int expected_error = 0;
    std::size_t filled = shapes.size();
    if (read >= lines.size()) {
      expected_error = 24;
      filled = 0;
    }
    std::size_t column = 0;
    std::size_t text_index = 0;
    for (std::size_t f = 0; f < shapes.size(); ++f) {
      const bool reached = f < filled;
      const std::string taken = reached ? columns(lines[read], column, shapes[f].width) : "";
      column += static_cast<std::size_t>(shapes[f].width);
      switch (shapes[f].kind) {
        case FixedField::Kind::Text: {
          GuardedField& text = texts[text_index++];
          require(text.guards_intact(), "a text field was written out of bounds");
          if (reached) {
            require(text.text() == taken, "a text field differs from its columns");
          } else {
            require(text.text() == std::string(shapes[f].width, '#'),
                    "a field after the end of the read was written");
          }
          break;
        }
        case FixedField::Kind::Skip:
          break;
        case FixedField::Kind::Integer: {
          if (!reached) {
            require(integers[f] == 0x5eed5eed, "a field after the end of the read was written");
            break;
          }
          const std::optional<std::int32_t> value = expected_integer(taken);
          if (!value) {
            expected_error = 64;
            filled = f;
            require(integers[f] == 0x5eed5eed, "a field that cannot be read was written");
          } else {
            require(integers[f] == *value, "an integer field has the wrong value");
          }
          break;
        }
      }
    }
    if (expected_error == 0) {
      require(!end, "a fixed-width read failed on a line it can read");
      continue;
    }
    require(end.has_value(), "a fixed-width read went on where it must fail");
    require_failure(*end, {expected_error});
    return 0;
  }
}
