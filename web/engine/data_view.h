// The data files the page loaded, as it shows them.
#pragma once

#include <emscripten/val.h>

#include <optional>

#include "api/data_folder.h"

namespace floodfreq::web {

/// The data files of the working folder as the page shows them: each file's
/// role, path and SHA-256 digest; whether they are the bundled sample data;
/// and why they cannot be used, or the regions whose sections cannot.
/// `loaded` is the façade's load of the folder.
emscripten::val data_view(const api::DataFolder::Loaded& loaded);

/// Words for a data file that cannot be used: "mdregdat.txt, line 48: ...".
std::string data_failure_words(const api::DataFileFailure& failure);

}  // namespace floodfreq::web
