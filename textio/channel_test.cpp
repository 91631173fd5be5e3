// Unit tests of the channels: line ends, long lines, rewind, put-back and failures.
#include "textio/channel.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "textio/test_support.h"

namespace floodfreq {
namespace {

using testing::io_failure_of;
using testing::ScratchDir;

// Copies each line into a string of its own, because the view that next_line hands out is valid
// only until the next call on the channel. Reads from the current position, so a channel that is
// already at its end gives an empty list.
std::vector<std::string> all_lines(InputChannel& channel) {
  std::vector<std::string> lines;
  std::string_view line;
  while (channel.next_line(line))
    lines.emplace_back(line);
  return lines;
}

// Each case pairs a file's bytes with the lines they must give. Only one carriage return, directly
// before a line feed, belongs to the line end: "a\r\r\n" gives "a\r", and "cr at end\r" keeps its
// last byte because no line feed follows. An empty file has no lines, while "\n\n" has two empty
// ones.
TEST(InputChannel, LineEnds) {
  const struct {
    const char* content;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nlast", {"a", "last"}},
      {"\n\n", {"", ""}},
      {"a\r\r\n", {"a\r"}},
      {"mid\rdle\n", {"mid\rdle"}},
      {"cr at end\r", {"cr at end\r"}},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    InputChannel channel(15);
    channel.open_existing(dir.write("f", c.content));
    EXPECT_EQ(all_lines(channel), c.lines) << "content: " << c.content;
  }
}

TEST(InputChannel, NulBytesLongLinesAndRewind) {
  ScratchDir dir;
  // 3,145,745 bytes without a line feed, which the channel has to hold in one piece, since
  // next_line returns a line as a single view.
  const std::string long_line(3 * 1024 * 1024 + 17, '7');
  // The explicit length keeps the bytes after the NUL; built from the literal alone, the string
  // would stop at "a".
  const std::string nul_line("a\0b", 3);
  InputChannel channel(15);
  channel.open_existing(dir.write("f", nul_line + "\n" + long_line + "\nend"));
  // The second pass starts from a channel that has met the end of its input, so it passes only if
  // rewind clears that state as well as the position.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(all_lines(channel), (std::vector<std::string>{nul_line, long_line, "end"}));
    channel.rewind();
  }
}

TEST(InputChannel, CountsTheLinesTakenSinceOpenOrRewind) {
  ScratchDir dir;
  InputChannel channel(15);
  // Four lines: the empty second one counts, and so does "last", which has no line feed.
  channel.open_existing(dir.write("f", "one\r\n\nthree\nlast"));
  EXPECT_EQ(channel.line_number(), 0);
  std::string_view line;
  for (std::int64_t expected = 1; expected <= 4; ++expected) {
    ASSERT_TRUE(channel.next_line(line));
    EXPECT_EQ(channel.line_number(), expected);
  }
  EXPECT_FALSE(channel.next_line(line));
  EXPECT_EQ(channel.line_number(), 4);  // the end of the input takes no line
  channel.rewind();
  EXPECT_EQ(channel.line_number(), 0);
  ASSERT_TRUE(channel.next_line(line));
  EXPECT_EQ(channel.line_number(), 1);
  // Opens again without a close, after a line was taken: the count must restart with the new open
  // instead of carrying on from 1.
  channel.open_existing(dir.file("f"));
  EXPECT_EQ(channel.line_number(), 0);
}

TEST(InputChannel, PutBackGivesTheLastLineAgainOnce) {
  ScratchDir dir;
  InputChannel channel(15);
  channel.open_existing(dir.write("f", "one\r\ntwo\nlast"));
  std::string_view line;
  channel.put_back();  // nothing taken yet: nothing to give back
  ASSERT_TRUE(channel.next_line(line));
  EXPECT_EQ(line, "one");
  ASSERT_TRUE(channel.next_line(line));
  channel.put_back();
  channel.put_back();  // only the last line, and only once
  EXPECT_EQ(channel.line_number(), 1);
  ASSERT_TRUE(channel.next_line(line));
  EXPECT_EQ(line, "two");
  EXPECT_EQ(channel.line_number(), 2);
  ASSERT_TRUE(channel.next_line(line));
  channel.put_back();  // the last line, without a line feed
  ASSERT_TRUE(channel.next_line(line));
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(channel.next_line(line));
  // The failed read just before must cancel the right to give back; otherwise "last" would come a
  // third time and the count would not stay at 3.
  channel.put_back();  // the end of the input took no line
  EXPECT_FALSE(channel.next_line(line));
  EXPECT_EQ(channel.line_number(), 3);
}

TEST(InputChannel, ALineBeyond64MiBEndsTheRunInsteadOfExhaustingMemory) {
  ScratchDir dir;
  InputChannel channel(17);
  // The second line is 67,108,865 bytes long, one more than 64 MiB.
  channel.open_existing(dir.write("f", "short\n" + std::string(64 * 1024 * 1024 + 1, 'x') + "\n"));
  std::string_view line;
  ASSERT_TRUE(channel.next_line(line));
  EXPECT_EQ(io_failure_of([&] { channel.next_line(line); }),
            (IoFailure{kReadFailure, 17, dir.file("f"), 1, "line too long"}));
}

TEST(InputChannel, OpenFailures) {
  ScratchDir dir;
  ::mkdir(dir.file("folder").c_str(), 0755);
  InputChannel channel(17);
  EXPECT_EQ(io_failure_of([&] { channel.open_existing(dir.file("missing.txt")); }),
            (IoFailure{kFileNotFound, 17, dir.file("missing.txt"), 0, {}}));
  // On Linux a read-only open of a folder succeeds by itself, so the channel has to detect the
  // folder and raise the failure during the open, not at the first read.
  EXPECT_EQ(io_failure_of([&] { channel.open_existing(dir.file("folder")); }),
            (IoFailure{kOpenFailure, 17, dir.file("folder"), 0, "Is a directory"}));
  // A refused open must leave the channel closed, with no descriptor kept from the attempt.
  EXPECT_FALSE(channel.is_open());
}

TEST(InputChannel, TextHeldInMemoryReadsAsAFileOfThatContent) {
  const std::string contents[] = {
      "", "a\nb\n", "a\r\nb\r\n", "a\nlast", "\n\n", "a\r\r\n", std::string("x\0y\n", 4)};
  // The file channel serves as the reference: whatever lines it gives for a content, the channel
  // over memory must give too, on the first pass and after a rewind.
  for (const std::string& content : contents) {
    ScratchDir dir;
    InputChannel file(17);
    file.open_existing(dir.write("f", content));
    InputChannel text(17);
    text.open_text("mdregdat.txt", content);
    EXPECT_TRUE(text.is_open());
    // Text in memory has no descriptor, so is_open cannot be judged by the descriptor alone.
    EXPECT_EQ(text.descriptor(), -1);
    const std::vector<std::string> lines = all_lines(file);
    EXPECT_EQ(all_lines(text), lines) << content;
    text.rewind();
    EXPECT_EQ(all_lines(text), lines) << content;  // again after a rewind
  }
  InputChannel text(17);
  text.open_text("mdregdat.txt", "one\ntwo\nthree");
  std::string_view line;
  ASSERT_TRUE(text.next_line(line));
  ASSERT_TRUE(text.next_line(line));
  text.put_back();
  ASSERT_TRUE(text.next_line(line));
  EXPECT_EQ(line, "two");
  EXPECT_EQ(text.line_number(), 2);
  EXPECT_EQ(io_failure_of([&] { text.fail(kSyntaxError); }),
            (IoFailure{kSyntaxError, 17, full_path("mdregdat.txt"), 2, {}}));
  text.close();
  EXPECT_FALSE(text.is_open());
  // Reading a closed channel raises a failure instead of returning false, so a caller cannot
  // mistake it for the end of the input.
  EXPECT_EQ(io_failure_of([&] { text.next_line(line); })->detail, "the channel is not open");
}

TEST(ReadFileText, TheWholeContentOrTheFailureOfTheOpen) {
  ScratchDir dir;
  // 200,005 bytes with a NUL and a carriage return among them: the content comes back byte for
  // byte, with no line-end handling.
  const std::string content = std::string("a\0b\r\n", 5) + std::string(200000, 'z');
  EXPECT_EQ(read_file_text(15, dir.write("f", content), 1 << 20), content);
  EXPECT_EQ(read_file_text(15, dir.write("empty", ""), 10), "");
  EXPECT_EQ(read_file_text(15, dir.write("ten", "0123456789"), 10), "0123456789");
  // The limit is inclusive: the same ten bytes pass with a limit of 10 and fail with 9.
  EXPECT_EQ(io_failure_of([&] { read_file_text(15, dir.file("ten"), 9); }),
            (IoFailure{kReadFailure, 15, dir.file("ten"), 0, "the file is larger than 9 bytes"}));
  EXPECT_EQ(io_failure_of([&] { read_file_text(15, dir.file("missing"), 10); }),
            (IoFailure{kFileNotFound, 15, dir.file("missing"), 0, {}}));
}

// What is not a regular file is refused before it is opened: a FIFO without
// a writer would keep the open waiting, a device like /dev/zero (made here,
// by the superuser only) the reads going.
TEST(ReadFileText, OnlyARegularFileIsRead) {
  ScratchDir dir;
  ::mkdir(dir.file("folder").c_str(), 0755);
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
  // The link's target is relative to the link's own folder. The expected kind is "a FIFO", so the
  // check must look through the link at what it leads to.
  ASSERT_EQ(::symlink("fifo", dir.file("link-to-fifo").c_str()), 0);
  std::vector<std::pair<std::string, std::string>> cases = {
      {"folder", "a folder"}, {"fifo", "a FIFO"}, {"link-to-fifo", "a FIFO"}};
  // Without the right to make a device, mknod fails and the case is left out, so the test also
  // runs for an ordinary user.
  if (::mknod(dir.file("zero").c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0) {
    cases.push_back({"zero", "a character device"});
  }
  for (const auto& entry : cases) {
    const std::string& name = entry.first;
    const std::string& kind = entry.second;
    EXPECT_EQ(io_failure_of([&] { read_file_text(17, dir.file(name), 1 << 20); }),
              (IoFailure{kOpenFailure, 17, dir.file(name), 0, "not a regular file but " + kind}))
        << name;
  }
  // The link dangles until the next line writes "f"; reading through it then shows that links to
  // regular files are accepted.
  ASSERT_EQ(::symlink("f", dir.file("link-to-f").c_str()), 0);
  EXPECT_EQ(read_file_text(17, dir.write("f", "1 2\n"), 10), "1 2\n");
  EXPECT_EQ(read_file_text(17, dir.file("link-to-f"), 10), "1 2\n");
}

TEST(OutputChannel, ExistingFileIsCutOffAtTheFirstWrite) {
  ScratchDir dir;
  dir.write("report.txt", "old line one\r\nold line two\r\n");
  {
    OutputChannel channel(16);
    channel.open_replacing(dir.file("report.txt"));
    EXPECT_EQ(dir.read("report.txt"), "old line one\r\nold line two\r\n");
    channel.write_text("new\r\n");
    // Read while the channel is still open, so the write must already have reached the system. The
    // old content had 28 bytes and the new has 5; without the cut, 23 old bytes would follow.
    EXPECT_EQ(dir.read("report.txt"), "new\r\n");
    // Only the first write after an open cuts the file; this one must add to it.
    channel.write_text("more\r\n");
  }
  EXPECT_EQ(dir.read("report.txt"), "new\r\nmore\r\n");
  {
    OutputChannel channel(16);
    // Opened and closed without a write, the file keeps its contents.
    channel.open_replacing(dir.file("report.txt"));
  }
  EXPECT_EQ(dir.read("report.txt"), "new\r\nmore\r\n");
  {
    OutputChannel channel(16);
    channel.open_replacing(dir.file("fresh.txt"));
    EXPECT_EQ(dir.read("fresh.txt"), "");
  }
}

TEST(OutputChannel, Failures) {
  ScratchDir dir;
  OutputChannel channel(16);
  EXPECT_EQ(io_failure_of([&] { channel.open_replacing(dir.file("no/such/report.txt")); }),
            (IoFailure{kFileNotFound, 16, dir.file("no/such/report.txt"), 0, {}}));
  EXPECT_EQ(io_failure_of([&] { channel.open_replacing(""); }),
            (IoFailure{kFileNotFound, 16, "", 0, {}}));
  EXPECT_EQ(io_failure_of([&] { channel.open_replacing(dir.path().string()); }),
            (IoFailure{kOpenFailure, 16, dir.path().string(), 0, "Is a directory"}));
  // The system call takes a NUL-terminated name and would see only "a", so the name has to be
  // refused before it gets there.
  const std::optional<IoFailure> nul =
      io_failure_of([&] { channel.open_replacing(std::string_view("a\0b", 3)); });
  ASSERT_TRUE(nul);
  EXPECT_EQ(nul->number, kOpenFailure);
  EXPECT_EQ(nul->detail, "the name holds a NUL character");
  // This Linux device opens normally and refuses every write for lack of space, which brings out a
  // write failure without filling a disk.
  channel.open_replacing("/dev/full");
  EXPECT_EQ(io_failure_of([&] { channel.write_text("line\r\n"); }),
            (IoFailure{kWriteFailure, 16, "/dev/full", 0, "No space left on device"}));
}

TEST(OutputChannel, RemovesOnlyAFileItsOpenCreated) {
  ScratchDir dir;
  OutputChannel channel(16);
  channel.open_replacing(dir.file("new.txt"));
  channel.close_and_remove_if_created();
  EXPECT_FALSE(std::filesystem::exists(dir.file("new.txt")));

  dir.write("old.txt", "kept\n");
  // The same channel has just created a file, so the open must reset that mark; a stale one would
  // delete "old.txt" here.
  channel.open_replacing(dir.file("old.txt"));
  channel.close_and_remove_if_created();
  EXPECT_EQ(dir.read("old.txt"), "kept\n");

  // A link to a missing file: the file it made is removed, the link stays.
  std::filesystem::create_symlink(dir.file("target.txt"), dir.file("link.txt"));
  // Opening through the dangling link creates its target, so the removal has to act on the
  // resolved file and not on the name as given.
  channel.open_replacing(dir.file("link.txt"));
  channel.close_and_remove_if_created();
  EXPECT_FALSE(std::filesystem::exists(dir.file("target.txt")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.txt")));

  // Written and closed as usual, a created file stays.
  channel.open_replacing(dir.file("report.txt"));
  channel.write_text("line\r\n");
  channel.close();
  // The plain close has already settled that the file stays, so this later call must find nothing
  // to remove.
  channel.close_and_remove_if_created();
  EXPECT_EQ(dir.read("report.txt"), "line\r\n");
}

TEST(OutputChannel, RefusedNameIsNeitherOpenedNorCreated) {
  ScratchDir dir;
  OutputChannel channel(16);
  // The refusal carries the number of an open failure and the given reason, though no open was
  // tried.
  EXPECT_EQ(
      io_failure_of([&] { channel.refuse(dir.file("r.txt"), "the file is the error stream"); }),
      (IoFailure{kOpenFailure, 16, dir.file("r.txt"), 0, "the file is the error stream"}));
  EXPECT_FALSE(channel.is_open());
  EXPECT_FALSE(std::filesystem::exists(dir.file("r.txt")));
}

}  // namespace
}  // namespace floodfreq
