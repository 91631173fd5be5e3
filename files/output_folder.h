// A folder of files named after sites: safe, unique names, and each file written whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace floodfreq {

/// The stem of a file named after a site: the site's identifier with every
/// character but letters, digits, '.', '-' and '_' replaced by '_', at most
/// 100 characters; "site" before it when nothing is left or the identifier
/// begins with a dot; '_' after a device name (CON, PRN, AUX, NUL, COM1 to
/// COM9, LPT1 to LPT9, in any case) that makes up the stem or its part before
/// the first dot.
std::string file_stem(std::string_view id);

/// What became of one file: its name in the folder and its path, and, when it
/// could not be written, the system's error number.
struct FileWrite {
  std::string name;
  std::string path;
  /// 0 when the file was written.
  int error = 0;

  bool ok() const { return error == 0; }
};

/// Why a folder cannot receive its files.
struct FolderFailure {
  /// The folder and the reason ("plots: cannot create the plot folder (...)").
  std::string message;
};

/// A folder that receives one file per site, each named after its site. Each
/// file goes to a temporary file in the folder first (see TemporaryFile) and
/// is then renamed to its name, so that no file of that name ever holds part
/// of one, and a link of that name is replaced, never followed.
class OutputFolder {
 public:
  /// The folder `path`, created (with its parents) when missing, for files
  /// that end with `extension` (".svg"). No file takes the name of a file of
  /// `kept` (the sites file, the output file, the data files) that stands in
  /// this folder, whatever the case of its letters. `role` names the folder
  /// in a failure ("plot folder"); a name that collides says `number_word`
  /// before the site's number ("line"). Throws FolderFailure when the folder
  /// cannot be created.
  OutputFolder(std::string path, std::string extension, std::string_view role,
               const std::vector<std::string>& kept = {}, std::string number_word = "line");

  /// The name that the file of the site `id`, numbered `number` (its line),
  /// takes: a name no earlier file of the folder and no kept file took,
  /// compared without regard to case: STEM.EXT, else STEM-lineN.EXT (N the
  /// site's number), else STEM-lineN-2.EXT, -3 and on. The name is taken.
  std::string take_name(std::string_view id, std::int64_t number);

  /// Writes `text` as the file of the site `id` numbered `number`, under the
  /// name take_name gives.
  FileWrite write(std::string_view id, std::int64_t number, std::string_view text);

  /// Writes `text` to the file `name` of the folder (through a temporary
  /// file renamed into place). Returns 0, or the error number of the step
  /// that failed.
  int write_file(const std::string& name, std::string_view text) const;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string extension_;
  std::string number_word_;
  // The names taken, in lower case.
  std::unordered_set<std::string> taken_;
};

}  // namespace floodfreq
