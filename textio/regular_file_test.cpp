// Unit tests of the regular-file helpers on every kind of file made in a
// scratch folder: regular files and links to them, folders, FIFOs, sockets
// and (as root) a device node.
#include "textio/regular_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "textio/test_support.h"

namespace floodfreq {
namespace {

using testing::ScratchDir;

// A listening socket of the name `path`, closed with the object.
class SocketFile {
 public:
  explicit SocketFile(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~SocketFile() { ::close(fd_); }
  bool bound() const { return bound_; }

 private:
  int fd_;
  bool bound_ = false;
};

struct KindCase {
  std::string name;
  std::string_view kind;  // empty for a regular file
};

TEST(RegularFile, EveryKindOfFileIsToldApartWithoutOpeningIt) {
  ScratchDir dir;
  dir.write("data.txt", "1 2 3\n");
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0700), 0);
  const SocketFile socket(dir.file("socket"));
  ASSERT_TRUE(socket.bound());
  ASSERT_EQ(::symlink("data.txt", dir.file("link-to-data").c_str()), 0);
  ASSERT_EQ(::symlink("fifo", dir.file("link-to-fifo").c_str()), 0);
  std::vector<KindCase> cases = {
      {"data.txt", ""},           {"link-to-data", ""},   {"fifo", "a FIFO"},
      {"link-to-fifo", "a FIFO"}, {"folder", "a folder"}, {"socket", "a socket"},
  };
  // A device node like /dev/zero (1, 5), made in the scratch folder: only
  // root may make one.
  if (::mknod(dir.file("zero").c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0) {
    cases.push_back({"zero", "a character device"});
  }
  for (const KindCase& c : cases) {
    const std::string path = dir.file(c.name);
    EXPECT_EQ(not_a_regular_file(path.c_str()), c.kind) << c.name;
    // A FIFO without a writer would block a plain open: this one returns.
    const RegularFileOpening opening = open_regular_file(path.c_str());
    EXPECT_EQ(opening.ok(), c.kind.empty()) << c.name;
    EXPECT_EQ(opening.kind, c.kind) << c.name;
    EXPECT_EQ(opening.error, 0) << c.name;
    if (opening.ok()) {
      char text[16] = {};
      EXPECT_EQ(::read(opening.fd, text, sizeof text), 6) << c.name;
      EXPECT_STREQ(text, "1 2 3\n");
      ::close(opening.fd);
    }
  }
}

TEST(RegularFile, AMissingFileIsLeftToTheOpeningToReport) {
  ScratchDir dir;
  ASSERT_EQ(::symlink("nowhere", dir.file("dangling").c_str()), 0);
  for (const std::string name : {"missing.txt", "dangling"}) {
    const std::string path = dir.file(name);
    EXPECT_EQ(not_a_regular_file(path.c_str()), "") << name;
    const RegularFileOpening opening = open_regular_file(path.c_str());
    EXPECT_FALSE(opening.ok()) << name;
    EXPECT_EQ(opening.error, ENOENT) << name;
    EXPECT_EQ(opening.kind, "") << name;
  }
}

TEST(RegularFile, KindWordsOfEveryMode) {
  EXPECT_EQ(file_kind_words(S_IFREG | 0644), "a regular file");
  EXPECT_EQ(file_kind_words(S_IFDIR | 0755), "a folder");
  EXPECT_EQ(file_kind_words(S_IFIFO), "a FIFO");
  EXPECT_EQ(file_kind_words(S_IFSOCK), "a socket");
  EXPECT_EQ(file_kind_words(S_IFCHR), "a character device");
  EXPECT_EQ(file_kind_words(S_IFBLK), "a block device");
  EXPECT_EQ(file_kind_words(S_IFLNK), "a symbolic link");
}

}  // namespace
}  // namespace floodfreq
