// A folder of files named after sites: file names from site identifiers, and
// files replaced whole.
#include "files/output_folder.h"

#include <array>
#include <cerrno>
#include <filesystem>

#include "files/temporary_file.h"
#include "textio/channel.h"
#include "textio/file_identity.h"
#include "textio/letter_case.h"

namespace floodfreq {
namespace {

// Turns site identifiers into file names that are unique within one folder, and puts text under
// them whole. The constructor creates the folder and seeds the set of taken names with the kept
// files that stand in it. Each later name starts from file_stem and joins that set in lower case,
// so the order of calls decides which site gets the plain name. The text goes to a temporary file
// in the same folder, which is renamed once complete.
constexpr std::size_t kLongestStem = 100;

// Names that some systems take for devices, whatever extension follows them.
constexpr std::array<std::string_view, 22> kDeviceNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

bool allowed(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

bool is_device_name(std::string_view name) {
  const std::string upper = upper_case(name);
  for (const std::string_view device : kDeviceNames) {
    if (upper == device) return true;
  }
  return false;
}

}  // namespace

std::string file_stem(std::string_view id) {
  std::string stem;
  for (const char c : id.substr(0, kLongestStem))
    stem += allowed(c) ? c : '_';
  if (stem.empty() || stem.front() == '.') stem.insert(0, "site");
  // Without a dot, find gives npos, and the minimum makes the whole stem the base. For "nul.txt"
  // the base is 3, which gives "nul_.txt".
  const std::size_t base = std::min(stem.find('.'), stem.size());
  if (is_device_name(std::string_view(stem).substr(0, base))) {
    stem = stem.substr(0, base) + "_" + stem.substr(base);
  }
  // The prefix or the underscore can lengthen a stem of 100 characters to 104 or 101, so it is cut
  // again.
  return stem.substr(0, kLongestStem);
}

OutputFolder::OutputFolder(std::string path, std::string extension, std::string_view role,
                           const std::vector<std::string>& kept, std::string number_word)
    : path_(std::move(path)),
      extension_(std::move(extension)),
      number_word_(std::move(number_word)) {
  std::error_code error;
  std::filesystem::create_directories(path_, error);
  if (error || !std::filesystem::is_directory(path_)) {
    throw FolderFailure{path_ + ": cannot create the " + std::string(role) + " (" +
                        (error ? error.message() : "not a folder") + ")"};
  }
  const std::optional<FileIdentity> folder = identity_of_path(path_.c_str());
  for (const std::string& file : kept) {
    const std::filesystem::path kept_path(file);
    const std::string parent = kept_path.parent_path().string();
    // A bare file name has an empty parent, which stands for the working folder. Testing `folder`
    // first keeps two absent identities from counting as a match.
    if (folder && identity_of_path(parent.empty() ? "." : parent.c_str()) == folder) {
      taken_.insert(lower_case(kept_path.filename().string()));
    }
  }
}

std::string OutputFolder::take_name(std::string_view id, std::int64_t number) {
  const std::string stem = file_stem(id);
  std::string name = stem + extension_;
  const std::string numbered = stem + "-" + number_word_ + std::to_string(number);
  // The insertion is both test and claim: it fails when the name is taken. The first retry adds
  // the number, and later ones count from 2.
  for (int repeat = 1; !taken_.insert(lower_case(name)).second; ++repeat) {
    name = numbered;
    if (repeat > 1) name += '-' + std::to_string(repeat);
    name += extension_;
  }
  return name;
}

int OutputFolder::write_file(const std::string& name, std::string_view text) const {
  TemporaryFile file(path_);
  if (file.error() != 0) return file.error();
  const int error = write_fully(file.fd(), text);
  // A negative result carries no error number, so it is reported as a full device. Returning here
  // lets the destructor of `file` remove the partial file.
  if (error != 0) return error < 0 ? ENOSPC : error;
  return file.close_and_rename((std::filesystem::path(path_) / name).string());
}

FileWrite OutputFolder::write(std::string_view id, std::int64_t number, std::string_view text) {
  FileWrite result;
  result.name = take_name(id, number);
  result.path = (std::filesystem::path(path_) / result.name).string();
  // The name stays taken even if this fails.
  result.error = write_file(result.name, text);
  return result;
}

}  // namespace floodfreq
