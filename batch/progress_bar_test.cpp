// Unit tests of the progress bar: when it shows, its lines and its redraws.
#include "batch/progress_bar.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "textio/test_support.h"

namespace floodfreq::batch {
namespace {

TEST(ProgressBar, OnlyOnATerminalAndForLargeBatches) {
  EXPECT_TRUE(wants_progress(true, 501));
  EXPECT_FALSE(wants_progress(true, 500));
  EXPECT_FALSE(wants_progress(false, 100000));
}

TEST(ProgressBar, Lines) {
  EXPECT_EQ(progress_line(0, 200),
            "\r[                                        ]   0%  0/200 sites");
  EXPECT_EQ(progress_line(90, 200),
            "\r[##################                      ]  45%  90/200 sites");
  EXPECT_EQ(progress_line(200, 200),
            "\r[########################################] 100%  200/200 sites");
}

// A sites file that grew after it was counted: the bar stays full, the count
// goes on alone, and the last line tells the sites there were.
TEST(ProgressBar, PastTheTotalTheBarStaysFull) {
  const std::string full = "\r[########################################] 100%  ";
  EXPECT_EQ(progress_line(201, 200), full + "201 sites");
  EXPECT_EQ(progress_line(1000000, 200), full + "1000000 sites");
  EXPECT_EQ(progress_line(0, 0), full + "0/0 sites");

  floodfreq::testing::ScratchDir dir;
  const std::string path = dir.file("bar");
  std::FILE* file = std::fopen(path.c_str(), "w");
  ProgressBar bar(fileno(file), 600, true);
  for (std::size_t done = 1; done <= 1300; ++done)
    bar.advance(done);
  bar.finish(1300);
  std::fclose(file);
  const std::string text = dir.read("bar");
  for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1))
    EXPECT_LE(std::stoul(text.substr(at - 3, 3)), 100u) << text.substr(at - 3, 4);
  EXPECT_NE(text.find(full + "606 sites"), std::string::npos);
  EXPECT_TRUE(text.ends_with(full + "1300/1300 sites\n"));
  // A run that read fewer sites than were counted ends on its own count.
  std::FILE* shrunk = std::fopen(path.c_str(), "w");
  ProgressBar fewer(fileno(shrunk), 600, true);
  fewer.advance(300);
  fewer.finish(300);
  std::fclose(shrunk);
  EXPECT_TRUE(dir.read("bar").ends_with(full + "300/300 sites\n"));
}

TEST(ProgressBar, RedrawsOnlyWhenThePercentageChanges) {
  floodfreq::testing::ScratchDir dir;
  const std::string path = dir.file("bar");
  {
    std::FILE* file = std::fopen(path.c_str(), "w");
    ProgressBar bar(fileno(file), 1000, true);
    for (std::size_t done = 1; done <= 1000; ++done)
      bar.advance(done);
    bar.finish(1000);
    std::fclose(file);
  }
  const std::string text = dir.read("bar");
  std::size_t draws = 0;
  for (const char c : text)
    draws += c == '\r' ? 1 : 0;
  EXPECT_EQ(draws, 102u);  // 0 to 100 percent, and the end
  EXPECT_TRUE(text.ends_with("] 100%  1000/1000 sites\n"));
  {
    std::FILE* file = std::fopen(path.c_str(), "w");
    ProgressBar hidden(fileno(file), 1000, false);
    hidden.advance(500);
    hidden.finish(500);
    std::fclose(file);
  }
  EXPECT_EQ(dir.read("bar"), "");
}

}  // namespace
}  // namespace floodfreq::batch
