// The words for a system error number in messages about the files a run writes.
#pragma once

#include <string>

namespace floodfreq {

/// What the system error `error` means ("No space left on device"); for a
/// write beyond the file size limit (EFBIG), with the limit in bytes, which
/// the shell's `ulimit -f` sets.
std::string error_text(int error);

}  // namespace floodfreq
