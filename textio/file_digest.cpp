// Digests a regular file's content, opened without waiting on a FIFO.
#include "textio/file_digest.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "textio/regular_file.h"
#include "textio/sha256.h"

namespace floodfreq {

// Hashes a regular file block by block and reports any failure in the returned FileDigest, whose
// reason() prefers the file's kind to the error number.
std::string FileDigest::reason() const {
  if (!kind.empty()) return "not a regular file but " + std::string(kind);
  return std::strerror(error);
}

FileDigest sha256_of_regular_file(const char* path) {
  FileDigest digest;
  const RegularFileOpening opening = open_regular_file(path);
  if (!opening.ok()) {
    digest.error = opening.error;
    digest.kind = opening.kind;
    return digest;
  }
  Sha256 sha;
  char block[1 << 16];
  for (;;) {
    const ssize_t count = ::read(opening.fd, block, sizeof block);
    // A signal interrupted the read before any byte arrived, so trying again loses nothing.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      // errno is saved before close, which may overwrite it.
      digest.error = errno;
      ::close(opening.fd);
      return digest;
    }
    // Only a count of zero means the end; a short read is hashed for the bytes it brought.
    if (count == 0) break;
    sha.update(std::string_view(block, static_cast<std::size_t>(count)));
  }
  ::close(opening.fd);
  digest.hex = sha.hex_digest();
  return digest;
}

}  // namespace floodfreq
