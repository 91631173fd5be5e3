// Unit tests of the pin of the data files: sha256sum's format written and read back.
#include "data/data_pin.h"

#include <gtest/gtest.h>

#include <array>

namespace floodfreq {
namespace {

// Two distinct digests of valid form; they are not computed from any content.
const std::string kA(64, 'a');
const std::string kB = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// The third path holds all three characters that need an escape, so its line alone begins with a
// backslash. Reading the text back must restore the raw path.
TEST(DataPin, WrittenAsSha256sumWritesIt) {
  const std::array<PinnedFile, 3> files = {
      {{kA, "examples/mdregdat.txt"}, {kB, "velkarratnew.dat"}, {kA, "odd\\name\nwith\rbreaks"}}};
  EXPECT_EQ(pin_text(files), kA + "  examples/mdregdat.txt\n" + kB + "  velkarratnew.dat\n\\" + kA +
                                 "  odd\\\\name\\nwith\\rbreaks\n");
  const PinReading back = read_pin(pin_text(files));
  ASSERT_TRUE(back.ok()) << back.problem;
  ASSERT_EQ(back.files.size(), 3u);
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(back.files[i].digest, files[i].digest);
    EXPECT_EQ(back.files[i].path, files[i].path);
  }
}

// One text covers the blank and asterisk before a name, an upper-case digest, a CRLF line end, an
// empty line, a blank inside a name and a last line without a line feed.
TEST(DataPin, ReadsBinaryMarksUpperCaseAndLineEnds) {
  std::string upper = kB;
  for (char& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const PinReading pin = read_pin(upper + " *d/mdregdat.txt\r\n\n" + kA + "  a b.dat");
  ASSERT_TRUE(pin.ok()) << pin.problem;
  ASSERT_EQ(pin.files.size(), 2u);
  EXPECT_EQ(pin.files[0].digest, kB);
  EXPECT_EQ(pin.files[0].path, "d/mdregdat.txt");
  EXPECT_EQ(pin.files[1].path, "a b.dat");
}

// Each case breaks one rule of the format. The first has a good line before the bad one, which
// shows both that lines count from 1 and that files already read are dropped.
TEST(DataPin, LinesOfAnotherFormatAreNamed) {
  const struct {
    std::string text;
    std::int64_t line;
  } cases[] = {
      {kA + "  ok\nnot a pin line\n", 2},
      {kA.substr(1) + "   x\n", 1},                 // 63 digits
      {std::string(63, 'a') + "g  x\n", 1},         // not hexadecimal
      {kA + " x\n", 1},                             // one blank
      {kA + "  \n", 1},                             // no name
      {"\\" + kA + "  a\\tb\n", 1},                 // an escape sha256sum does not write
      {"SHA256 (mdregdat.txt) = " + kA + "\n", 1},  // the BSD form
  };
  for (const auto& c : cases) {
    const PinReading pin = read_pin(c.text);
    EXPECT_FALSE(pin.ok()) << c.text;
    EXPECT_EQ(pin.bad_line, c.line) << c.text;
    EXPECT_FALSE(pin.problem.empty()) << c.text;
    EXPECT_TRUE(pin.files.empty()) << c.text;
  }
  EXPECT_TRUE(read_pin("").ok());
}

// The first two files share a name and can only be told apart by their full path; the third has a
// name of its own and is found from another folder or from none.
TEST(DataPin, AFileIsFoundByItsPathElseByItsOnlyName) {
  const std::array<PinnedFile, 3> files = {
      {{kA, "a/mdregdat.txt"}, {kB, "b/mdregdat.txt"}, {kA, "/data/velkarratnew.dat"}}};
  EXPECT_EQ(pinned_file(files, "b/mdregdat.txt"), &files[1]);
  EXPECT_EQ(pinned_file(files, "c/mdregdat.txt"), nullptr);  // two of that name
  EXPECT_EQ(pinned_file(files, "velkarratnew.dat"), &files[2]);
  EXPECT_EQ(pinned_file(files, "x/velkarratnew.dat"), &files[2]);
  EXPECT_EQ(pinned_file(files, "sites.csv"), nullptr);
  EXPECT_EQ(pinned_file({}, "mdregdat.txt"), nullptr);
}

TEST(DataPin, AMismatchSaysWhetherTheFileIsMissingOrDiffers) {
  const std::array<PinnedFile, 2> files = {{{kA, "d/mdregdat.txt"}, {kB, "d/velkarratnew.dat"}}};
  EXPECT_EQ(pin_mismatch(files, "d/mdregdat.txt", kA, "p"), "");
  // The folder differs from the pin's, but the name occurs once there and the digest agrees, so
  // there is no mismatch.
  EXPECT_EQ(pin_mismatch(files, "other/velkarratnew.dat", kB, "p"), "");
  EXPECT_EQ(pin_mismatch(files, "d/mdregdat.txt", kB, "p"),
            "differs from the file that p pins: its SHA-256 digest is " + kB + ", the pin's " + kA);
  // Only the first file is left in the pin, so the path is not found and the digests are never
  // compared.
  EXPECT_EQ(pin_mismatch(std::span(files).first(1), "d/velkarratnew.dat", kB, "p"),
            "is not in the pin p");
}

}  // namespace
}  // namespace floodfreq
