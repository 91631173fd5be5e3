// The JSON text of a string as the record writers write it: that of
// nlohmann-json's writer, which this output has always had, and for a string
// that is not valid UTF-8 that of valid_utf8 of it, so that the sites file's
// header is checked for names that JSON would merge with the very replacement
// the writers make.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>

#include "record/json_writer.h"
#include "textio/utf8.h"

namespace floodfreq::batch {
namespace {

std::string written(std::string_view text) {
  std::string out;
  record::append_json_string(out, text);
  return out;
}

std::string nlohmann_text(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TEST(JsonText, StringsAreWrittenAsNlohmannJsonWritesThemInvalidUtf8AsValidUtf8ReplacesIt) {
  // Bytes at the edges of every rule of UTF-8: ASCII, continuation bytes,
  // leads of each length and those that begin no sequence; and the bytes a
  // JSON string escapes.
  constexpr std::array<std::uint8_t, 21> kBytes = {0x41, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                                   0xC0, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0,
                                                   0xF4, 0xFF, 0x00, 0x1F, 0x22, 0x5C, 0x7F};
  std::size_t compared = 0;
  for (std::size_t length = 1; length <= 4; ++length) {
    std::size_t count = 1;
    for (std::size_t i = 0; i < length; ++i)
      count *= kBytes.size();
    for (std::size_t n = 0; n < count; ++n) {
      std::string text;
      for (std::size_t i = 0, rest = n; i < length; ++i, rest /= kBytes.size())
        text += static_cast<char>(kBytes[rest % kBytes.size()]);
      const std::string json = written(text);
      ASSERT_EQ(json, nlohmann_text(text)) << shown_bytes(text);
      ASSERT_EQ(json, written(valid_utf8(text))) << shown_bytes(text);
      ++compared;
    }
  }
  EXPECT_EQ(compared, 21u + 441u + 9261u + 194481u);
  const std::string every_byte = [] {
    std::string text;
    for (int c = 0; c < 256; ++c)
      text += static_cast<char>(c);
    return text;
  }();
  EXPECT_EQ(written(every_byte), nlohmann_text(every_byte));
}

}  // namespace
}  // namespace floodfreq::batch
