// Unit tests of file identities.
#include "textio/file_identity.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "textio/test_support.h"

namespace floodfreq {
namespace {

using testing::ScratchDir;

// Every kind of file open on a descriptor is the file its /proc name leads to,
// and no other.
TEST(FileIdentity, ADescriptorIsTheFileItsNameLeadsTo) {
  ScratchDir dir;
  const std::string file = dir.write("a.txt", "a\n");
  int pipe_ends[2];
  int sockets[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  // The two sockets are connected but remain separate files, unlike the two ends of a pipe.
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
  const int regular = ::open(file.c_str(), O_RDONLY);
  for (const int fd : {regular, pipe_ends[0], pipe_ends[1], sockets[0]}) {
    // On Linux these names are links that stat follows to the open file, even for pipes and
    // sockets that have no path of their own.
    const std::string name = "/proc/self/fd/" + std::to_string(fd);
    // Two empty results compare equal, so the next check would pass for nothing if both lookups
    // failed.
    ASSERT_TRUE(identity_of_descriptor(fd).has_value()) << name;
    EXPECT_EQ(identity_of_descriptor(fd), identity_of_path(name.c_str())) << name;
  }
  EXPECT_EQ(identity_of_descriptor(regular), identity_of_path(file.c_str()));
  EXPECT_EQ(identity_of_path(dir.file("./a.txt").c_str()), identity_of_path(file.c_str()));
  // The content is the same as in a.txt, so only the inode can tell the two files apart.
  EXPECT_NE(identity_of_path(dir.write("b.txt", "a\n").c_str()), identity_of_path(file.c_str()));
  EXPECT_EQ(identity_of_descriptor(pipe_ends[0]), identity_of_descriptor(pipe_ends[1]));
  EXPECT_NE(identity_of_descriptor(pipe_ends[0]), identity_of_path(file.c_str()));
  EXPECT_NE(identity_of_descriptor(sockets[0]), identity_of_descriptor(sockets[1]));
  for (const int fd : {regular, pipe_ends[0], pipe_ends[1], sockets[0], sockets[1]})
    ::close(fd);
  // Nothing has been opened since the close, so the number is still unused.
  EXPECT_FALSE(identity_of_descriptor(regular).has_value());
  EXPECT_FALSE(identity_of_descriptor(-1).has_value());
  EXPECT_FALSE(identity_of_path(dir.file("missing.txt").c_str()).has_value());
}

}  // namespace
}  // namespace floodfreq
