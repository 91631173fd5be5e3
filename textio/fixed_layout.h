// Fixed layouts: a line's fields, columns and texts applied left to right.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "textio/channel.h"

namespace floodfreq {

/// One element of a fixed layout, applied left to right.
struct LayoutElement {
  enum class Kind : std::uint8_t { Literal, Real, Integer, Text, Skip, Column, NewLine };

  /// Text written unchanged at the current column.
  static constexpr LayoutElement literal(std::string_view text) {
    return {Kind::Literal, text, 0, 0};
  }
  /// A real value rounded to `decimals` decimals, right-justified in `width` columns.
  static constexpr LayoutElement real(int width, int decimals) {
    return {Kind::Real, {}, width, decimals};
  }
  /// An integer value right-justified in `width` columns.
  static constexpr LayoutElement integer(int width) { return {Kind::Integer, {}, width, 0}; }
  /// A text value of exactly `width` characters (blank-padded or cut).
  static constexpr LayoutElement text(int width) { return {Kind::Text, {}, width, 0}; }
  /// Moves the current column `count` columns to the right.
  static constexpr LayoutElement skip(int count) { return {Kind::Skip, {}, count, 0}; }
  /// Puts the next character into column `column` (counted from 1).
  static constexpr LayoutElement column(int column) { return {Kind::Column, {}, column, 0}; }
  /// Ends the current line and begins a new one.
  static constexpr LayoutElement new_line() { return {Kind::NewLine, {}, 0, 0}; }

  Kind kind;
  std::string_view literal_text;
  int width;
  int decimals;
};

/// A value for a field of a layout, taken by the fields in order.
struct FieldValue {
  FieldValue() = default;
  FieldValue(float real) : real(real) {}                  // NOLINT: values read as a list
  FieldValue(std::int32_t integer) : integer(integer) {}  // NOLINT
  FieldValue(std::string_view text) : text(text) {}       // NOLINT
  FieldValue(const char* text) : text(text) {}            // NOLINT

  float real = 0.0f;
  std::int32_t integer = 0;
  std::string_view text;
};

/// Appends the lines of `layout`, filled with `values`, to `out`. Columns that
/// no element fills before the last filled column are blanks; each line ends
/// after its last filled column with CR LF.
void compose_fixed(std::string& out, std::span<const LayoutElement> layout,
                   std::span<const FieldValue> values);

/// Writes the lines of `layout`, filled with `values`, to `channel`.
void write_fixed_line(OutputChannel& channel, std::span<const LayoutElement> layout,
                      std::span<const FieldValue> values);

}  // namespace floodfreq
