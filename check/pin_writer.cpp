// Decides whether the pin of the data files may be written, and writes it.
#include "check/pin_writer.h"

#include <array>

#include "check/replacing_write.h"
#include "textio/file_digest.h"
#include "textio/file_identity.h"
#include "textio/regular_file.h"

namespace floodfreq::check {
namespace {

// Guards the pin in two stages around the check. The constructor settles whether the pin is
// refused and, if not, digests the data files; finish, called with the result of the check,
// digests them again and writes only when both sets agree. The order given here, regression data
// then station ratios, is the order of the digests, so the two sets can be compared index by
// index. The pointers refer into `files`, which must outlive them.
std::array<const std::string*, 2> data_files(const DataFilePaths& files) {
  return {&files.regression_data, &files.station_ratios};
}

// The digests of the data files, or what kept one from being taken.
std::vector<PinnedFile> digests_of(const DataFilePaths& files, std::string& problem) {
  std::vector<PinnedFile> digests;
  for (const std::string* path : data_files(files)) {
    const FileDigest digest = sha256_of_regular_file(path->c_str());
    if (!digest.ok()) {
      problem = *path + ": " + digest.reason();
      // Drops a digest already taken, so a problem always comes with an empty list.
      return {};
    }
    digests.push_back({digest.hex, *path});
  }
  return digests;
}

std::string refusal_of(const std::string& path, const DataFilePaths& files) {
  if (path.empty()) return "--write-pin needs a file name";
  if (const auto pin = identity_of_path(path.c_str())) {
    for (const std::string* data : data_files(files)) {
      // `pin` holds a value here, so a data file without an identity compares unequal and is
      // passed over.
      if (identity_of_path(data->c_str()) == pin) {
        return path + " is the data file " + *data +
               ", which the pin would replace; name another file";
      }
    }
  }
  if (const std::string_view kind = not_a_regular_file(path.c_str()); !kind.empty()) {
    return path + " is " + std::string(kind) +
           ": a pin is written to a regular file or a new name only";
  }
  for (const std::string* data : data_files(files)) {
    if (const std::string_view kind = not_a_regular_file(data->c_str()); !kind.empty()) {
      return *data + " is " + std::string(kind) + ": only regular files are pinned";
    }
  }
  return {};
}

}  // namespace

// refusal_of reads the members, not the parameters: `path` has been moved from by then. This
// relies on path_ and files_ being declared before refusal_.
PinWriter::PinWriter(std::string path, const DataFilePaths& files)
    : path_(std::move(path)), files_(files), refusal_(refusal_of(path_, files_)) {
  // A failed digest is no refusal: its reason waits in digest_problem_ until finish, and the check
  // can still run.
  if (refusal_.empty()) digests_ = digests_of(files_, digest_problem_);
}

PinWriter::Outcome PinWriter::finish(const CheckResult& result) const {
  const std::string not_written = "floodfreq-check: " + path_ + " not written: ";
  // The status of the check is passed on unchanged, so asking for a pin does not alter the exit
  // status of a failed check.
  if (result.status != kNoErrors) {
    const std::string found =
        result.status == kErrorsFound
            ? std::to_string(result.errors) + (result.errors == 1 ? " error" : " errors")
            : "a data file that cannot be read";
    return {result.status, not_written + "the check found " + found +
                               "; a pin is written only for data files without errors\n"};
  }
  // Must come before the comparison: after a failed digest digests_ is empty, and indexing it
  // below would run past its end.
  if (!digest_problem_.empty()) return {kCannotCheck, not_written + digest_problem_ + "\n"};
  std::string problem;
  const std::vector<PinnedFile> now = digests_of(files_, problem);
  if (!problem.empty()) return {kCannotCheck, not_written + problem + "\n"};
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i].digest != digests_[i].digest) {
      return {kCannotCheck,
              not_written + now[i].path + " changed while it was checked; check it again\n"};
    }
  }
  // Writes the digests taken before the check, which the loop above has just found equal to the
  // present ones.
  if (const std::string failed = write_replacing(path_, pin_text(digests_)); !failed.empty()) {
    return {kCannotCheck, "floodfreq-check: cannot write " + path_ + ": " + failed + "\n"};
  }
  return {kNoErrors, {}};
}

}  // namespace floodfreq::check
