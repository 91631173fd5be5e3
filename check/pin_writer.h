// floodfreq-check --write-pin: a pin of the data files, written only for files
// that the check found without error.
#pragma once

#include <string>
#include <vector>

#include "check/check_files.h"
#include "data/data_folder.h"
#include "data/data_pin.h"

namespace floodfreq::check {

/// The pin that --write-pin FILE asks for: refused at once for a FILE that is
/// a data file or that exists and is not a regular file, and for data files
/// that are not regular files; otherwise the digests of the data files are
/// taken before they are checked, and the pin is written after the check when
/// it found no error (warnings allowed) and the files are still those digested.
class PinWriter {
 public:
  PinWriter(std::string path, const DataFilePaths& files);

  /// Why the pin is refused before anything is checked; empty when it is not.
  const std::string& refusal() const { return refusal_; }

  /// What became of the pin: the exit status of the run, and a line for the
  /// error stream when it was not written (empty when it was).
  struct Outcome {
    int status;
    std::string message;
  };

  /// Writes the pin when `result` holds no error and the data files are
  /// unchanged since their digests were taken.
  Outcome finish(const CheckResult& result) const;

 private:
  std::string path_;
  DataFilePaths files_;
  std::string refusal_;
  std::vector<PinnedFile> digests_;
  std::string digest_problem_;
};

}  // namespace floodfreq::check
