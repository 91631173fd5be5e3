// A file written whole under a temporary name beside it and renamed into
// place, so that its name never holds part of it.
#pragma once

#include <string>
#include <string_view>

namespace floodfreq::check {

/// Writes `text` to the file `path`: to a new temporary file in its folder
/// (".floodfreq-PID-N", created exclusively), flushed to the disk, then renamed
/// to `path`. A file already there keeps its content until the rename and
/// its permission bits after it; a symbolic link named `path` to a regular
/// file is written through to that file. Returns the system's words for what
/// failed (the temporary file then removed), or an empty text when the file is
/// written.
std::string write_replacing(const std::string& path, std::string_view text);

}  // namespace floodfreq::check
