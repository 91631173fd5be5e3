// Unit tests of the UTF-8 checks: valid text kept, each maximal invalid part
// made one replacement character, and invalid bytes shown in messages.
#include "textio/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace floodfreq {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct Utf8Case {
  std::string text;
  std::string valid;  // with "?" for each replacement character
  std::string shown;
};

std::string replaced(const std::string& marked) {
  std::string text;
  for (const char c : marked) {
    if (c == '?') {
      text += kReplacement;
    } else {
      text += c;
    }
  }
  return text;
}

TEST(Utf8, EachMaximalInvalidPartIsOneReplacementCharacter) {
  const Utf8Case cases[] = {
      {"plain ascii", "plain ascii", "plain ascii"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\x8A", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\x8A",
       "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\x8A"},
      {"n\xFF", "n?", "n\\xFF"},
      {"n\xFE\xFF", "n??", "n\\xFE\\xFF"},
      {"\x80x", "?x", "\\x80x"},                             // a stray continuation byte
      {"\xC0\xAF", "??", "\\xC0\\xAF"},                      // an overlong slash
      {"\xE2\x82x", "?x", "\\xE2\\x82x"},                    // a sequence cut short by a letter
      {"\xE2\x82", "?", "\\xE2\\x82"},                       // cut short by the end
      {"\xE0\x80\x80", "???", "\\xE0\\x80\\x80"},            // overlong
      {"\xED\xA0\x80", "???", "\\xED\\xA0\\x80"},            // a surrogate
      {"\xF4\x90\x80\x80", "????", "\\xF4\\x90\\x80\\x80"},  // beyond U+10FFFF
      {"\xF0\x9F\x8C", "?", "\\xF0\\x9F\\x8C"},
      {"\xF0\x9F\x8C\xC3\xA9", "?\xC3\xA9", "\\xF0\\x9F\\x8C\xC3\xA9"},
      {"a\xEF\xBF\xBD", "a?", "a\xEF\xBF\xBD"},  // a replacement character as typed
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(valid_utf8(c.text), replaced(c.valid)) << c.shown;
    EXPECT_EQ(shown_bytes(c.text), c.shown) << c.shown;
    EXPECT_EQ(is_valid_utf8(c.text), c.text == replaced(c.valid)) << c.shown;
    EXPECT_TRUE(is_valid_utf8(valid_utf8(c.text))) << c.shown;
  }
}

// The valid beginning of a text read in blocks: a sequence that only the end
// of the block cuts short may go on in the next one.
TEST(Utf8, TheValidBeginningOfATextAndWhetherItsEndCutsItShort) {
  const struct {
    std::string_view text;
    std::size_t length;
    bool cut_short;
  } cases[] = {
      {"", 0, false},
      {"plain text, longer than eight bytes", 35, false},
      {"caf\xC3\xA9", 5, false},
      {"caf\xC3", 3, true},
      {"ab\xE2\x82", 2, true},
      {"abcdefgh\xF0\x9F\x8C", 8, true},
      {"ab\xE2x", 2, false},
      {"caf\xE9 au lait", 3, false},
      {"ab\xFF", 2, false},
      {"ab\xC0", 2, false},      // begins no sequence
      {"ab\xED\xA0", 2, false},  // a surrogate
      {"\xEF\xBB\xBFsite", 7, false},
  };
  for (const auto& c : cases) {
    bool cut_short = true;
    EXPECT_EQ(valid_utf8_length(c.text, &cut_short), c.length) << c.text;
    EXPECT_EQ(cut_short, c.cut_short) << c.text;
  }
}

}  // namespace
}  // namespace floodfreq
