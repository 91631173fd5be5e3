// The JSON text of a string that is not valid UTF-8 is that of valid_utf8 of
// it, so that the sites file's header is checked for names that JSON would
// merge with the very replacement the writers make.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "batch/records/json_values.h"
#include "textio/utf8.h"

namespace floodfreq::batch {
namespace {

TEST(JsonText, InvalidUtf8IsReplacedAsValidUtf8ReplacesIt) {
  // Bytes at the edges of every rule of UTF-8: ASCII, continuation bytes,
  // leads of each length and those that begin no sequence.
  constexpr std::array<std::uint8_t, 16> kBytes = {0x41, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0,
                                                   0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xFF};
  std::size_t compared = 0;
  for (std::size_t length = 1; length <= 4; ++length) {
    std::size_t count = 1;
    for (std::size_t i = 0; i < length; ++i)
      count *= kBytes.size();
    for (std::size_t n = 0; n < count; ++n) {
      std::string text;
      for (std::size_t i = 0, rest = n; i < length; ++i, rest /= kBytes.size())
        text += static_cast<char>(kBytes[rest % kBytes.size()]);
      ASSERT_EQ(json_text(Json(text)), json_text(Json(valid_utf8(text)))) << shown_bytes(text);
      ++compared;
    }
  }
  EXPECT_EQ(compared, 16u + 256u + 4096u + 65536u);
}

}  // namespace
}  // namespace floodfreq::batch
