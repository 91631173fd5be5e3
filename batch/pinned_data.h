// floodfreq-batch --pin FILE: the run starts only on the data files that FILE
// pins by their digests.
#pragma once

#include <string>
#include <vector>

#include "api/data_folder.h"
#include "data/data_pin.h"

namespace floodfreq::batch {

/// The largest pin file read: a pin names two files in two short lines.
inline constexpr std::size_t kLargestPinFile = 1 << 20;

/// The files that the pin file `path` names with their digests. It is read
/// only when it is a regular file: a FIFO, a device or a folder is refused
/// before anything is read from it. Throws BatchFailure naming the file when
/// it is not a regular file, cannot be read, is larger than kLargestPinFile,
/// holds a line of another format than sha256sum's (naming the line) or pins
/// no file.
std::vector<PinnedFile> read_pin_file(const std::string& path);

/// Throws BatchFailure naming the first data file of `folder` that is not the
/// file that `pin` (read from `pin_path`) pins: one the pin does not name,
/// one whose digest differs from the pin's, or one that could not be read.
void check_pinned_data(const std::vector<PinnedFile>& pin, const std::string& pin_path,
                       const api::DataFolder& folder);

}  // namespace floodfreq::batch
