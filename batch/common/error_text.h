// The words for a system error number in the batch's messages.
#pragma once

#include <string>

namespace floodfreq::batch {

/// What the system error `error` means ("No space left on device"); for a
/// write beyond the file size limit (EFBIG), with the limit in bytes, which
/// the shell's `ulimit -f` sets.
std::string error_text(int error);

}  // namespace floodfreq::batch
