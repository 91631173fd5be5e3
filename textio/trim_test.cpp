// Unit tests of trimming.
#include "textio/trim.h"

#include <gtest/gtest.h>

namespace floodfreq {
namespace {

TEST(TrimBlanks, TakesOffTheGivenCharactersAroundTheText) {
  EXPECT_EQ(trim_blanks("  a b\t "), "a b");
  EXPECT_EQ(trim_blanks(" \t "), "");
  EXPECT_EQ(trim_blanks(""), "");
  // With only the blank in the set, the leading tab stops the trimming and stays, while both
  // trailing blanks go.
  EXPECT_EQ(trim_blanks("\treport.txt  ", " "), "\treport.txt");
  EXPECT_EQ(trim_blanks("   ", " "), "");
}

}  // namespace
}  // namespace floodfreq
