/*
 * Remembers number texts in a table with one slot per hash: text looks up the value's bits and
 * decimals, returns the slot's text when both match, and otherwise has number_text make it and
 * overwrites the slot.
 */
#include "batch/number_texts.h"

#include <bit>
#include <cstring>

namespace floodfreq::batch {
namespace {

constexpr int kIndexBits = 12;

std::size_t index_of(std::uint32_t bits, int decimals) {
  const std::uint32_t key = bits ^ (static_cast<std::uint32_t>(decimals) << 29);
  return (key * 2654435761u) >> (32 - kIndexBits);
}

}  // namespace

NumberTexts::NumberTexts() : entries_(std::size_t{1} << kIndexBits) {}

std::string_view NumberTexts::text(float value, int decimals) {
  // Comparing bits keeps 0.0 and -0.0 apart and lets a NaN match itself.
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  Entry& entry = entries_[index_of(bits, decimals)];
  if (entry.bits == bits && entry.decimals == decimals) {
    return std::string_view(entry.text.data(), entry.length);
  }
  const std::string_view made = number_text(value, decimals, room_);
  // Too long for a slot: the view is given as made, and the slot keeps its older text.
  if (made.size() > kLongestRemembered) return made;
  entry.bits = bits;
  entry.decimals = static_cast<std::uint8_t>(decimals);
  entry.length = static_cast<std::uint8_t>(made.size());
  std::memcpy(entry.text.data(), made.data(), made.size());
  return std::string_view(entry.text.data(), entry.length);
}

}  // namespace floodfreq::batch
