// Reads a pin of the data files, and holds the data loaded against it.
#include "batch/pinned_data.h"

#include <unistd.h>

#include <cerrno>

#include "batch/common/batch_failure.h"
#include "files/error_text.h"
#include "textio/regular_file.h"

namespace floodfreq::batch {
namespace {

// The whole content of the regular file `path`, at most `limit` bytes.
std::string regular_file_content(const std::string& path, std::size_t limit) {
  const RegularFileOpening opening = open_regular_file(path.c_str());
  if (!opening.ok()) {
    // The opening fails in two ways: a kind is given when the path is something other than a
    // regular file, an error number otherwise.
    if (!opening.kind.empty()) {
      throw BatchFailure{path + ": not a regular file but " + std::string(opening.kind) +
                         "; a pin is read from a regular file only"};
    }
    throw BatchFailure{path + ": cannot read the pin (" + error_text(opening.error) + ")"};
  }
  std::string content;
  char block[1 << 14];
  for (;;) {
    const ssize_t count = ::read(opening.fd, block, sizeof block);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      // Saved first, because close may change errno before the message is made.
      const int error = errno;
      ::close(opening.fd);
      throw BatchFailure{path + ": cannot read the pin (" + error_text(error) + ")"};
    }
    if (count == 0) break;
    content.append(block, static_cast<std::size_t>(count));
    // Checked after each block, so at most one block of 16384 bytes beyond the limit is held
    // before the refusal; a file of exactly the limit is accepted.
    if (content.size() > limit) {
      ::close(opening.fd);
      throw BatchFailure{path + ": larger than a pin can be (" + std::to_string(limit) + " bytes)"};
    }
  }
  ::close(opening.fd);
  return content;
}

}  // namespace

std::vector<PinnedFile> read_pin_file(const std::string& path) {
  const PinReading pin = read_pin(regular_file_content(path, kLargestPinFile));
  if (!pin.ok()) {
    throw BatchFailure{path + ", line " + std::to_string(pin.bad_line) +
                       ": not a line of sha256sum's format (" + pin.problem + ")"};
  }
  // A reading can succeed without naming a file, and such a pin would leave nothing to compare the
  // data with.
  if (pin.files.empty()) throw BatchFailure{path + ": the pin names no file"};
  return pin.files;
}

void check_pinned_data(const std::vector<PinnedFile>& pin, const std::string& pin_path,
                       const api::DataFolder& folder) {
  // The regression data are checked first, so when both files are wrong the message is about them.
  for (const api::DataFile file : {api::DataFile::RegressionData, api::DataFile::StationRatios}) {
    const api::LoadedFile& loaded = folder.file(file);
    // An empty digest marks a file that was not read, which is reported as such rather than as a
    // digest that differs.
    if (loaded.sha256.empty()) {
      throw BatchFailure{loaded.path + ": cannot be read, so it is not the file pinned in " +
                         pin_path + "; the run does not start"};
    }
    const std::string mismatch = pin_mismatch(pin, loaded.path, loaded.sha256, pin_path);
    if (!mismatch.empty())
      throw BatchFailure{loaded.path + " " + mismatch + "; the run does not start"};
  }
}

}  // namespace floodfreq::batch
