// Fixed-width reads of one line into fields.
#pragma once

#include <cstdint>
#include <span>

#include "textio/channel.h"

namespace floodfreq {

/// One field of a fixed-width read.
struct FixedField {
  enum class Kind : std::uint8_t { Text, Skip, Integer };

  /// The next `width` characters as they stand, blanks included.
  static FixedField text(char* field, int width) { return {Kind::Text, field, width}; }
  /// Passes over `width` characters.
  static FixedField skip(int width) { return {Kind::Skip, nullptr, width}; }
  /// An integer in the next `width` characters: blanks are ignored, an
  /// all-blank field is 0, a sign may lead.
  static FixedField integer(std::int32_t& value, int width) {
    return {Kind::Integer, &value, width};
  }

  Kind kind;
  void* place;
  int width;
};

/// Reads exactly one line of `channel` (an empty line too) into the fields, as
/// if the line were padded with blanks on the right; characters after the last
/// field are ignored. Raises the IoFailure 24 when there is no line and
/// 64 for an integer field that holds anything but digits, blanks and a
/// leading sign.
void read_fixed(InputChannel& channel, std::span<const FixedField> fields);
inline void read_fixed(InputChannel& channel, std::initializer_list<FixedField> fields) {
  read_fixed(channel, std::span<const FixedField>(fields.begin(), fields.size()));
}

/// Converts the text of a fixed-width integer field; false for a character
/// other than digits, blanks and a leading sign, or a value beyond 32 bits.
bool parse_fixed_integer(std::string_view field, std::int32_t& value);

}  // namespace floodfreq
