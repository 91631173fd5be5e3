// The page's session: the data files in use and the estimates made with them.
#pragma once

#include <emscripten/val.h>

#include <optional>
#include <string>

#include "api/data_folder.h"
#include "record/provenance.h"

namespace floodfreq::web {

/// The data files the page uses, loaded from the working folder of the
/// engine's memory file system, and the estimates of the sites it asks for.
class Session {
 public:
  /// Loads the two data files of the working folder (see data_view); the
  /// estimates then use them, when they could be loaded.
  emscripten::val use_working_folder();

  /// The answer about the site of the form's fields `form` (see
  /// estimate_view), with the intervals at the further levels of the text
  /// `levels` (see read_levels) beside the fixed ones.
  emscripten::val estimate(const emscripten::val& form, const std::string& levels);

 private:
  // Prepares the levels of `text` for the data in use, unless they are.
  void ask_levels(const std::string& text);

  std::optional<api::DataFolder> folder_;
  record::Provenance provenance_;
  // The further levels last asked (their text, none since the data files
  // were loaded), prepared once for every estimate that asks them; or why
  // they cannot be given.
  std::optional<std::string> levels_text_;
  std::optional<api::IntervalLevels> levels_;
  std::string levels_problem_;
};

}  // namespace floodfreq::web
