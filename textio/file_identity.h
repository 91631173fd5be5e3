// File identities: the device and inode a name or a descriptor reaches.
#pragma once

#include <sys/types.h>

#include <optional>

namespace floodfreq {

/// What makes a file the file it is, whatever name or descriptor reaches it:
/// the device that holds it and its inode there.
struct FileIdentity {
  dev_t device;
  ino_t inode;

  bool operator==(const FileIdentity&) const = default;
};

/// The identity of the file that `path` names, links followed; none when there
/// is no such file (or it cannot be looked at).
std::optional<FileIdentity> identity_of_path(const char* path);

/// The identity of the file open on descriptor `fd`, whatever its kind (regular
/// file, pipe, socket, terminal); none when `fd` is not open.
std::optional<FileIdentity> identity_of_descriptor(int fd);

}  // namespace floodfreq
