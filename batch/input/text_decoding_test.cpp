// Unit tests of the sites file's encodings: decided from its bytes or named,
// and decoded into UTF-8 whatever the blocks it comes in, never mended.
#include "batch/input/text_decoding.h"

#include <gtest/gtest.h>

#include "batch/common/batch_failure.h"

namespace floodfreq::batch {
namespace {

// Hands the text over `piece` bytes per read.
class PieceSource : public ByteSource {
 public:
  // Keeps a view, so the bytes must outlive the source. The piece must be above zero, since a read
  // of nothing counts as the end of the text.
  PieceSource(std::string_view text, std::size_t piece) : text_(text), piece_(piece) {}
  std::size_t read(char* buffer, std::size_t size) override {
    // The smallest of the caller's room, the piece and what is left. Once the text is used up this
    // is 0, which the reading loops below take as the end.
    const std::size_t count = std::min({size, piece_, text_.size()});
    text_.copy(buffer, count);
    text_.remove_prefix(count);
    return count;
  }

 private:
  std::string_view text_;
  std::size_t piece_;
};

// The decoded text of `bytes`, the same whatever the pieces it comes in.
std::string decoded(std::string_view bytes, TextEncoding encoding) {
  // Set by the one-byte pass, which runs first, then the yardstick for the larger pieces.
  std::string whole;
  // Pieces of 1, 2 and 3 bytes cut multi-byte characters at different places. The last size
  // exceeds the text, so the source sets no cut of its own, and it stays above zero for an empty
  // text.
  for (const std::size_t piece :
       {std::size_t{1}, std::size_t{2}, std::size_t{3}, bytes.size() + 1}) {
    PieceSource source(bytes, piece);
    DecodingSource decoding(source, "sites.csv", encoding);
    std::string text;
    // Smaller than most texts here, so the decoded text has to be given out over several reads,
    // with nothing lost or repeated between them.
    char buffer[5];
    while (const std::size_t count = decoding.read(buffer, sizeof buffer))
      text.append(buffer, count);
    if (piece == 1) {
      whole = text;
    } else {
      EXPECT_EQ(text, whole) << "in pieces of " << piece;
    }
  }
  return whole;
}

// The failure of decoding `bytes`.
std::string failure_of(std::string_view bytes, TextEncoding encoding) {
  // Both sizes must fail: single bytes, where a bad sequence arrives cut up, and 4096, which holds
  // each text of these tests whole. The message returned is that of the larger size.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{4096}}) {
    PieceSource source(bytes, piece);
    DecodingSource decoding(source, "sites.csv", encoding);
    try {
      char buffer[64];
      // Reads on to the end, because valid text before the bad bytes may be given out first and
      // the failure come in a later read.
      while (decoding.read(buffer, sizeof buffer) > 0) {
      }
    } catch (const BatchFailure& failure) {
      if (piece == 4096) return failure.message;
      continue;
    }
    // Reached only when the loop ended without a throw, since both ways out of the handler skip
    // it.
    ADD_FAILURE() << "no failure in pieces of " << piece;
  }
  return {};
}

// The bytes of UTF-16 code units in either order: U+00E9 gives E9 00 when little and 00 E9 when
// big. Units are written unchecked, so a test can make a surrogate that stands alone.
std::string utf16(std::u16string_view text, bool little, bool mark) {
  std::string bytes;
  if (mark) bytes += little ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += little ? low : high;
    bytes += little ? high : low;
  }
  return bytes;
}

TEST(TextDecoding, EachEncodingBecomesUtf8) {
  EXPECT_EQ(decoded("site;Caf\xC3\xA9\r\n", TextEncoding::Utf8), "site;Caf\xC3\xA9\r\n");
  // A UTF-8 byte order mark stays in the decoded text; the UTF-16 marks below do not.
  EXPECT_EQ(decoded("\xEF\xBB\xBFsite", TextEncoding::Utf8), "\xEF\xBB\xBFsite");
  // In Windows-1252 0x80 is the euro sign and 0x9F is U+0178. 0x81 has no character there and
  // comes out as the control U+0081, bytes C2 81.
  EXPECT_EQ(decoded("Caf\xE9;\x80 5;\x9F\x81", TextEncoding::Windows1252),
            "Caf\xC3\xA9;\xE2\x82\xAC 5;\xC5\xB8\xC2\x81");
  // U+1F30A takes two UTF-16 units, D83C DF0A, which must join into one UTF-8 character of four
  // bytes.
  const std::u16string text = u"site,r\u00E9gion\r\nB\u00E4ch \U0001F30A,A\r\n";
  // The literal is split after \xA4 because the c of "ch" is a hex digit and would be read as part
  // of the escape.
  const std::string expected =
      "site,r\xC3\xA9gion\r\nB\xC3\xA4"
      "ch \xF0\x9F\x8C\x8A,A\r\n";
  EXPECT_EQ(decoded(utf16(text, true, true), TextEncoding::Utf16Le), expected);
  EXPECT_EQ(decoded(utf16(text, false, true), TextEncoding::Utf16Be), expected);
  EXPECT_EQ(decoded(utf16(text, true, false), TextEncoding::Utf16Le), expected);
  EXPECT_EQ(decoded("", TextEncoding::Utf16Le), "");
}

// Lines counted as the CSV reader counts them (CR LF, LF or CR alone end
// one), however the text is cut into pieces.
TEST(TextDecoding, LinesCountedAcrossPieces) {
  const struct {
    std::string_view text;
    std::int64_t line;
    bool after_cr;
  } cases[] = {
      {"", 1, false},
      {"abc", 1, false},
      {"a\nb\n", 3, false},
      {"a\r\nb\r\n", 3, false},
      {"a\rb\r", 3, true},
      {"\r\r\n\n\r", 5, true},
      {"\n\r\n\r\r\n", 5, false},
      {"x\r\n\r\ny", 3, false},
  };
  for (const auto& c : cases) {
    // Each cut is tried, those between CR and LF among them. Cuts at 0 and at the full size also
    // add an empty piece, which must change nothing.
    for (std::size_t cut = 0; cut <= c.text.size(); ++cut) {
      LineCount lines;
      lines.add(c.text.substr(0, cut));
      lines.add(c.text.substr(cut));
      EXPECT_EQ(lines.line, c.line)
          << ::testing::PrintToString(std::string(c.text)) << " cut at " << cut;
      EXPECT_EQ(lines.after_cr, c.after_cr) << ::testing::PrintToString(std::string(c.text));
    }
  }
}

TEST(TextDecoding, TextNotValidInItsEncodingStopsWithItsLine) {
  EXPECT_EQ(failure_of("site\r\na,b\r\n\"Caf\xE9\",c\n", TextEncoding::Utf8),
            "sites.csv, line 3: not valid UTF-8: \\xE9 after \"\"Caf\"; name the file's encoding "
            "with --encoding (cp1252 for Windows-1252)");
  EXPECT_EQ(failure_of("a\rb\n\xC3", TextEncoding::Utf8).substr(0, 46),
            "sites.csv, line 3: not valid UTF-8: \\xC3; name");
  // E2 82 begins a character of three bytes and z cannot be the third, so both bytes are named and
  // z is not.
  EXPECT_EQ(failure_of("x\nabc\xE2\x82z", TextEncoding::Utf8).substr(0, 56),
            "sites.csv, line 2: not valid UTF-8: \\xE2\\x82 after \"abc\"");
  EXPECT_EQ(failure_of(utf16(u"a\nb\xDC00", true, true), TextEncoding::Utf16Le),
            "sites.csv, line 2: not valid UTF-16 (a low surrogate alone): \\x00\\xDC after \"b\"");
  EXPECT_EQ(failure_of(utf16(u"a\xD800z", false, false), TextEncoding::Utf16Be),
            "sites.csv, line 1: not valid UTF-16 (a high surrogate alone): \\xD8\\x00 after \"a\"");
  // Five bytes: two whole units and half of a third, 0x63, the letter c.
  EXPECT_EQ(failure_of(utf16(u"ab", true, false) + "c", TextEncoding::Utf16Le),
            "sites.csv, line 1: not valid UTF-16 (the text ends inside a character): \\x63 after "
            "\"ab\"");
}

TEST(TextDecoding, TheEncodingOfAFile) {
  const std::optional<EncodingChoice> none;
  const struct {
    // Heads that must keep their NUL bytes are built with an explicit length of 8, as a plain
    // literal converted to a string ends at its first NUL.
    std::string head;
    std::optional<EncodingChoice> chosen;
    // The first line that is not valid UTF-8, or 0 when there is none. The rows fix the order of
    // the reasons: a chosen encoding comes before a byte order mark, and marks and NUL bytes
    // before this line.
    std::int64_t not_utf8_line;
    TextEncoding encoding;
    EncodingReason reason;
  } cases[] = {
      {"site,region\n", none, 0, TextEncoding::Utf8, EncodingReason::ValidUtf8},
      {"site,r\xE9gion\n", none, 1, TextEncoding::Windows1252, EncodingReason::NotUtf8},
      {"\xEF\xBB\xBFsite,r\xE9gion\n", none, 1, TextEncoding::Utf8, EncodingReason::ByteOrderMark},
      {"\xFF\xFEs\0i\0", none, 1, TextEncoding::Utf16Le, EncodingReason::ByteOrderMark},
      {"\xFE\xFF\0s\0i", none, 1, TextEncoding::Utf16Be, EncodingReason::ByteOrderMark},
      {std::string("s\0i\0t\0e\0", 8), none, 1, TextEncoding::Utf16Le, EncodingReason::NullBytes},
      {std::string("\0s\0i\0t\0e", 8), none, 1, TextEncoding::Utf16Be, EncodingReason::NullBytes},
      {"site,r\xE9gion\n", encoding_named("UTF-8"), 1, TextEncoding::Utf8, EncodingReason::Chosen},
      {"site\n", encoding_named("cp1252"), 0, TextEncoding::Windows1252, EncodingReason::Chosen},
      {"\xFE\xFF\0s", encoding_named("utf-16"), 0, TextEncoding::Utf16Be, EncodingReason::Chosen},
      {"s\0i\0", encoding_named("utf16"), 0, TextEncoding::Utf16Le, EncodingReason::Chosen},
  };
  for (const auto& c : cases) {
    const EncodingDecision decision = decide_encoding(c.head, c.chosen, c.not_utf8_line);
    EXPECT_EQ(decision.encoding, c.encoding) << c.head;
    EXPECT_EQ(decision.reason, c.reason) << c.head;
  }
  EXPECT_FALSE(encoding_named("latin1"));
  EXPECT_EQ(encoding_named("Windows-1252")->encoding, TextEncoding::Windows1252);
  EXPECT_EQ(first_line_not_utf8("a\r\nb\rc\n\xE9", true), 4);
  EXPECT_EQ(first_line_not_utf8("a\nb\xC3", false), 0);  // the rest may follow
  // With the text marked as ended, the same lone C3 can no longer be completed and counts as
  // invalid.
  EXPECT_EQ(first_line_not_utf8("a\nb\xC3", true), 2);
  EXPECT_EQ(first_line_not_utf8("caf\xC3\xA9", true), 0);
}

}  // namespace
}  // namespace floodfreq::batch
