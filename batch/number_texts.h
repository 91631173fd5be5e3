#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "batch/number_text.h"

namespace floodfreq::batch {

/// Bytes readable from the start of every text that NumberTexts gives.
inline constexpr std::size_t kReadableTextBytes = 16;

/// Texts of numbers as number_text writes them, remembered: a batch shows the
/// same values again and again (the return periods, and discharges and bounds
/// rounded to three figures), and a remembered text costs far less than a new
/// one. Each text is remembered by the exact value and decimals it was made
/// from, in a table of fixed size where a newer text takes the place of an
/// older one.
class NumberTexts {
 public:
  NumberTexts();

  /// The text of `value` with `decimals` decimals (see number_text); valid
  /// until the next call, with at least kReadableTextBytes readable from its
  /// start.
  std::string_view text(float value, int decimals);

 private:
  static constexpr std::size_t kLongestRemembered = 26;
  struct Entry {
    std::uint32_t bits = 0;
    std::uint8_t decimals = 0xFF;  // no text yet
    std::uint8_t length = 0;
    std::array<char, kLongestRemembered> text{};
  };

  std::vector<Entry> entries_;
  NumberText room_;
};

}  // namespace floodfreq::batch
