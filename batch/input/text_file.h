#pragma once

#include <string>
#include <string_view>

namespace floodfreq::batch {

/// The whole content of the file `path`. Throws BatchFailure naming the file
/// when it cannot be opened or read.
std::string read_text_file(const std::string& path);

/// Writes `content` to the file `path`, replacing what it held. Throws
/// BatchFailure naming the file when it cannot be written.
void write_text_file(const std::string& path, std::string_view content);

}  // namespace floodfreq::batch
