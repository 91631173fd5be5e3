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

TEST(ProgressBar, RedrawsOnlyWhenThePercentageChanges) {
  floodfreq::testing::ScratchDir dir;
  const std::string path = dir.file("bar");
  {
    std::FILE* file = std::fopen(path.c_str(), "w");
    ProgressBar bar(fileno(file), 1000, true);
    for (std::size_t done = 1; done <= 1000; ++done)
      bar.advance(done);
    bar.finish();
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
    hidden.finish();
    std::fclose(file);
  }
  EXPECT_EQ(dir.read("bar"), "");
}

}  // namespace
}  // namespace floodfreq::batch
