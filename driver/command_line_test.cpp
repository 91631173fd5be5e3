// Unit tests of the console program's command line and of its answers without a dialog.
#include "driver/command_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace floodfreq {
namespace {

using Action = CommandLine::Action;

// One command line with all that parsing must yield from it. The arguments are views, which stay
// valid because the cases build them from string literals.
struct Case {
  std::vector<std::string_view> arguments;
  Action action;
  std::string data_folder;
  std::string problem;
};

// The cases pin down the left-to-right rule: in `--data a -h --data b` the second folder comes
// after the deciding `-h` and is no error, while without `-h` it is. An empty folder counts as a
// missing one in all three spellings.
TEST(CommandLine, ReadsEachForm) {
  const Case cases[] = {
      {{}, Action::Run, "", ""},
      {{"--data", "sites"}, Action::Run, "sites", ""},
      {{"--data=/srv/floods data"}, Action::Run, "/srv/floods data", ""},
      {{"--help"}, Action::Help, "", ""},
      {{"--version", "--help"}, Action::Version, "", ""},
      {{"--data", "x", "--help"}, Action::Help, "", ""},
      {{"--data"}, Action::Wrong, "", "--data needs a folder"},
      {{"--data="}, Action::Wrong, "", "--data needs a folder"},
      {{"--data", ""}, Action::Wrong, "", "--data needs a folder"},
      {{"--data", "a", "--data", "b"}, Action::Wrong, "", "--data given twice"},
      {{"-h"}, Action::Help, "", ""},
      {{"--data", "a", "-h", "--data", "b"}, Action::Help, "", ""},
      {{"--datas"}, Action::Wrong, "", "unknown argument '--datas' (did you mean '--data'?)"},
      {{"--report", "peaks.txt"}, Action::Wrong, "", "unknown argument '--report'"},
      {{"--help=all"}, Action::Wrong, "", "--help takes no value"},
      {{"peaks.txt"}, Action::Wrong, "", "unknown argument 'peaks.txt'"},
  };
  for (const Case& c : cases) {
    const CommandLine line = parse_command_line(c.arguments);
    // Only the first argument labels a failed check, so cases that begin alike, such as those with
    // `--data`, are told apart by their expected values.
    const std::string shown = c.arguments.empty() ? "(none)" : std::string(c.arguments[0]);
    EXPECT_EQ(line.action, c.action) << shown;
    EXPECT_EQ(line.data_folder, c.data_folder) << shown;
    EXPECT_EQ(line.problem, c.problem) << shown;
  }
}

// Reads everything written to the read end of a pipe whose write end is closed.
std::string drain(int fd) {
  std::string text;
  char buffer[4096];
  // read returns 0 only once every write end is closed, so a caller that kept one open would wait
  // here forever. An error, -1, ends the loop as well.
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return text;
}

// Both answers are written before anything is read, so they must fit into the pipes' buffers, or
// the write would block. Comparing each pipe's whole content also shows that neither answer strays
// onto the other stream.
TEST(CommandLine, AnswersOnTheRightStreamWithTheRightStatus) {
  int out[2], error[2];
  ASSERT_EQ(::pipe(out), 0);
  ASSERT_EQ(::pipe(error), 0);
  EXPECT_EQ(answer_without_dialog({Action::Version, {}, {}}, out[1], error[1]), 0);
  EXPECT_EQ(answer_without_dialog({Action::Wrong, {}, "--data given twice"}, out[1], error[1]),
            kWrongCommandLineStatus);
  ::close(out[1]);
  ::close(error[1]);
  EXPECT_EQ(drain(out[0]), version_text());
  EXPECT_EQ(drain(error[0]), "floodfreq: --data given twice\n" + usage_text());
}

// A full or closed standard output must not pass for a written text.
TEST(CommandLine, AFailedWriteIsNoSuccess) {
  // Linux's /dev/full accepts the open and fails each write with ENOSPC, which stands in for a
  // full disk.
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  int error[2];
  ASSERT_EQ(::pipe(error), 0);
  EXPECT_EQ(answer_without_dialog({Action::Help, {}, {}}, full, error[1]), 1);
  ::close(full);
  // The descriptor was closed just above, so its number now names no open file and the write fails
  // with EBADF.
  EXPECT_EQ(answer_without_dialog({Action::Version, {}, {}}, full, error[1]), 1);
  ::close(error[1]);
  EXPECT_EQ(drain(error[0]),
            "floodfreq: cannot write to the standard output: No space left on device\n"
            "floodfreq: cannot write to the standard output: Bad file descriptor\n");
}

}  // namespace
}  // namespace floodfreq
