// Unit tests of the replacing file: the old content kept until commit, nothing left without it.
#include "batch/records/replacing_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "batch/common/batch_failure.h"
#include "textio/channel.h"

namespace floodfreq::batch {
namespace {

namespace fs = std::filesystem;

class ReplacingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("replacing_file_test." + std::to_string(::getpid()) + "." +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  // The names in the folder, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }

  static std::string content(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder_;
};

TEST_F(ReplacingFileTest, TheFinalNameHoldsTheOldContentUntilCommit) {
  const std::string out = path("out.csv");
  std::ofstream(out) << "old\n";
  {
    ReplacingFile file(out);
    ASSERT_EQ(write_fully(file.fd(), "new\n"), 0);
    EXPECT_EQ(content(out), "old\n");
    EXPECT_EQ(names().size(), 2u);  // the temporary file beside it
    file.commit();
  }
  EXPECT_EQ(content(out), "new\n");
  EXPECT_EQ(names(), std::vector<std::string>{"out.csv"});
}

TEST_F(ReplacingFileTest, WithoutCommitNothingIsLeftAndNothingReplaced) {
  {
    ReplacingFile file(path("out.csv"));
    ASSERT_EQ(write_fully(file.fd(), "half a fi"), 0);
  }
  EXPECT_TRUE(names().empty());
  std::ofstream(path("kept.csv")) << "kept\n";
  { ReplacingFile file(path("kept.csv")); }
  EXPECT_EQ(names(), std::vector<std::string>{"kept.csv"});
  EXPECT_EQ(content(path("kept.csv")), "kept\n");
}

TEST_F(ReplacingFileTest, AFileThatCannotBeCreatedIsAFailureNamingIt) {
  for (const std::string& bad : {path("no/such/folder/out.csv"), path("")}) {
    try {
      ReplacingFile file(bad);
      ADD_FAILURE() << bad << " was created";
    } catch (const BatchFailure& failure) {
      EXPECT_TRUE(failure.message.starts_with(bad + ": cannot create the file ("))
          << failure.message;
    }
  }
}

TEST_F(ReplacingFileTest, ACommitOntoAFolderFailsAndLeavesNoTemporaryFile) {
  fs::create_directories(folder_ / "taken" / "inside");
  ReplacingFile file(path("taken"));
  EXPECT_THROW(file.commit(), BatchFailure);
  EXPECT_EQ(names(), std::vector<std::string>{"taken"});
}

}  // namespace
}  // namespace floodfreq::batch
