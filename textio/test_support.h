// Helpers for unit tests: a scratch folder with files, and catching the
// failure an action raises.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "textio/io_failure.h"

namespace floodfreq::testing {

/// A fresh folder under the system's temporary folder, removed with its files.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "floodfreq-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

  /// Writes `content` to the file `name` in the folder; returns its path.
  std::string write(const std::string& name, const std::string& content) const {
    std::ofstream(file(name), std::ios::binary) << content;
    return file(name);
  }
  /// The whole content of the file `name` in the folder.
  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }

 private:
  std::filesystem::path path_;
};

/// Runs `action` and returns the `Failure` it raised, or nothing when it
/// returned normally.
template <typename Failure, typename Action>
std::optional<Failure> failure_of(Action&& action) {
  try {
    std::forward<Action>(action)();
  } catch (const Failure& failure) {
    return failure;
  }
  return std::nullopt;
}

/// The IoFailure that `action` raised, or nothing.
template <typename Action>
std::optional<IoFailure> io_failure_of(Action&& action) {
  return failure_of<IoFailure>(std::forward<Action>(action));
}

/// The error number of the IoFailure that `action` raised, or 0 when it
/// returned normally.
template <typename Action>
int error_number_of(Action&& action) {
  const std::optional<IoFailure> failure = io_failure_of(std::forward<Action>(action));
  return failure ? failure->number : 0;
}

}  // namespace floodfreq::testing
