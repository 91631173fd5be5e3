// The checker's findings on a folder's data files, as the page shows them.
#pragma once

#include <emscripten/val.h>

#include <string>

namespace floodfreq::web {

/// The findings of floodfreq-check on the data files of `folder`: for each its
/// line of the checker's text form and its parts, then the counts and the
/// summary line.
emscripten::val data_file_findings(const std::string& folder);

}  // namespace floodfreq::web
