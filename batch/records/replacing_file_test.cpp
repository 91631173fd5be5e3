// Unit tests of the replacing file: the old content kept until commit, nothing left without it.
#include "batch/records/replacing_file.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "batch/common/batch_failure.h"
#include "files/stop_signals.h"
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

TEST_F(ReplacingFileTest, ACommitOntoAFolderMadeMeanwhileFailsAndLeavesNoTemporaryFile) {
  ReplacingFile file(path("taken"));
  fs::create_directories(folder_ / "taken" / "inside");
  EXPECT_THROW(file.commit(), BatchFailure);
  EXPECT_EQ(names(), std::vector<std::string>{"taken"});
}

// A listening socket of the name `path`, closed with the object.
class SocketFile {
 public:
  explicit SocketFile(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
  }
  ~SocketFile() { ::close(fd_); }

 private:
  int fd_;
};

// Every name that is not a regular file or a new name is refused before
// anything is created, with a message naming it, and is left as it was.
TEST_F(ReplacingFileTest, WhatIsNotARegularFileIsRefusedAndLeftAsItWas) {
  fs::create_directories(folder_ / "folder");
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
  const SocketFile socket(path("socket"));
  std::ofstream(path("read-only.csv")) << "kept\n";
  fs::permissions(path("read-only.csv"), fs::perms(0444));
  fs::create_symlink("fifo", path("link-to-fifo"));
  fs::create_symlink("folder", path("link-to-folder"));
  fs::create_symlink("nowhere.csv", path("dangling"));
  fs::create_symlink("read-only.csv", path("link-to-read-only"));
  const std::string tail = "; the records replace only a regular file or take a new name";
  std::vector<std::pair<std::string, std::string>> cases = {
      {"folder", "a folder, not a regular file" + tail},
      {"fifo", "a FIFO, not a regular file" + tail},
      {"socket", "a socket, not a regular file" + tail},
      {"link-to-fifo", "a link to a FIFO (fifo)" + tail},
      {"link-to-folder", "a link to a folder (folder)" + tail},
      {"dangling", "a link to nothing (nowhere.csv does not exist)" + tail},
      {"read-only.csv",
       "the file is read-only (mode 0444); make it writable or name another output file"},
      {"link-to-read-only",
       "the file is read-only (mode 0444); make it writable or name another output file"},
  };
  // A device node like /dev/null (1, 3), made here: only the superuser can,
  // and the superuser must not replace it either.
  if (::mknod(path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    cases.push_back({"null", "a character device, not a regular file" + tail});
  }
  const std::vector<std::string> before = names();
  for (const auto& [name, why] : cases) {
    try {
      ReplacingFile file(path(name));
      ADD_FAILURE() << name << " was taken for an output file";
    } catch (const BatchFailure& failure) {
      EXPECT_EQ(failure.message, path(name) + ": " + why);
    }
    EXPECT_EQ(names(), before) << name;
    EXPECT_EQ(registered_temporary_names(), 0u) << name;
  }
  EXPECT_EQ(content(path("read-only.csv")), "kept\n");
  EXPECT_TRUE(fs::is_fifo(path("fifo")));
  EXPECT_TRUE(fs::is_symlink(path("dangling")));
}

// A link of the name is written through to the regular file it leads to,
// which is replaced in its own folder; the link stays.
TEST_F(ReplacingFileTest, ALinkIsWrittenThroughToItsRegularFile) {
  fs::create_directories(folder_ / "elsewhere");
  std::ofstream(path("elsewhere/records.csv")) << "old\n";
  fs::permissions(path("elsewhere/records.csv"), fs::perms(0640));
  fs::create_symlink("elsewhere/records.csv", path("out.csv"));
  {
    ReplacingFile file(path("out.csv"));
    EXPECT_EQ(fs::path(file.target()), fs::canonical(path("elsewhere/records.csv")));
    ASSERT_EQ(write_fully(file.fd(), "new\n"), 0);
    file.commit();
  }
  EXPECT_TRUE(fs::is_symlink(path("out.csv")));
  EXPECT_EQ(content(path("out.csv")), "new\n");
  EXPECT_EQ(fs::status(path("elsewhere/records.csv")).permissions(), fs::perms(0640));
  EXPECT_EQ(names(), (std::vector<std::string>{"elsewhere", "out.csv"}));
  EXPECT_EQ(fs::directory_iterator(folder_ / "elsewhere")->path().filename(), "records.csv");
}

// The file that replaces another keeps its mode, and for the superuser its
// owner and group as well; a new file gets the mode that the umask leaves.
TEST_F(ReplacingFileTest, TheReplacedFileKeepsItsModeOwnerAndGroup) {
  const std::string out = path("out.csv");
  std::ofstream(out) << "old\n";
  fs::permissions(out, fs::perms(0604));
  const bool superuser = ::geteuid() == 0;
  if (superuser) {
    ASSERT_EQ(::chown(out.c_str(), 1, 1), 0);
  }
  {
    ReplacingFile file(out);
    file.commit();
  }
  struct stat status;
  ASSERT_EQ(::stat(out.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0604u);
  if (superuser) {
    EXPECT_EQ(status.st_uid, 1u);
    EXPECT_EQ(status.st_gid, 1u);
  }
  const mode_t mask = ::umask(022);
  {
    ReplacingFile file(path("new.csv"));
    file.commit();
  }
  ::umask(mask);
  ASSERT_EQ(::stat(path("new.csv").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0644u);
}

// The temporary name is short, so that the longest name a folder takes for a
// file works as an output file's name; a stop signal would remove it until
// the commit.
TEST_F(ReplacingFileTest, AnyNameTheFolderTakesWorksWithAShortTemporaryName) {
  const std::string longest(NAME_MAX, 'r');
  {
    ReplacingFile file(path(longest));
    EXPECT_EQ(registered_temporary_names(), 1u);
    const std::vector<std::string> during = names();
    ASSERT_EQ(during.size(), 1u);
    EXPECT_TRUE(during[0].starts_with(".floodfreq-")) << during[0];
    EXPECT_LT(during[0].size(), 30u);
    ASSERT_EQ(write_fully(file.fd(), "records\n"), 0);
    file.commit();
    EXPECT_EQ(registered_temporary_names(), 0u);
  }
  EXPECT_EQ(names(), std::vector<std::string>{longest});
  EXPECT_EQ(content(path(longest)), "records\n");
}

}  // namespace
}  // namespace floodfreq::batch
