// Unit tests of the digest of a regular file, on files made in a scratch folder.
#include "textio/file_digest.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "textio/sha256.h"
#include "textio/test_support.h"

namespace floodfreq {
namespace {

using testing::ScratchDir;

// Compares file digests with sha256_hex of the same bytes in memory, and checks how files that
// cannot be digested are reported.
TEST(FileDigest, TheDigestOfARegularFilesContentLinksFollowed) {
  ScratchDir dir;
  // The 200005 bytes exceed three blocks of 65536, so the read loop must join several blocks; the
  // CR LF shows that bytes are hashed unchanged.
  const std::string content = std::string(200000, 'x') + "\r\nend";
  const std::string path = dir.write("data.txt", content);
  const FileDigest digest = sha256_of_regular_file(path.c_str());
  ASSERT_TRUE(digest.ok()) << digest.reason();
  EXPECT_EQ(digest.hex, sha256_hex(content));
  ASSERT_EQ(::symlink(path.c_str(), dir.file("link").c_str()), 0);
  EXPECT_EQ(sha256_of_regular_file(dir.file("link").c_str()).hex, digest.hex);
  // An empty file still has a 64-digit digest, so it does not count as a failure.
  EXPECT_EQ(sha256_of_regular_file(dir.write("empty", "").c_str()).hex, sha256_hex(""));
}

TEST(FileDigest, OtherFilesAreNeverRead) {
  ScratchDir dir;
  // Nothing opens the FIFO for writing, so an ordinary blocking open would hang here.
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  const FileDigest fifo = sha256_of_regular_file(dir.file("fifo").c_str());  // returns at once
  EXPECT_FALSE(fifo.ok());
  EXPECT_EQ(fifo.reason(), "not a regular file but a FIFO");
  const FileDigest folder = sha256_of_regular_file(dir.path().c_str());
  EXPECT_EQ(folder.reason(), "not a regular file but a folder");
  const FileDigest missing = sha256_of_regular_file(dir.file("none").c_str());
  EXPECT_FALSE(missing.ok());
  // A missing file has no kind, so the reason comes from the error number.
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_EQ(missing.reason(), "No such file or directory");
}

}  // namespace
}  // namespace floodfreq
