// The page's session: the data files in use and the estimates made with them.
#pragma once

#include <emscripten/val.h>

#include <optional>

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

  /// The answer about the site of the form's fields `form` (see estimate_view).
  emscripten::val estimate(const emscripten::val& form) const;

 private:
  std::optional<api::DataFolder> folder_;
  record::Provenance provenance_;
};

}  // namespace floodfreq::web
