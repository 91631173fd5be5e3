// floodfreq.Data: the data files of a folder, loaded once, and the estimates
// of sites from them.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>
#include <string>

#include "api/data_folder.h"

namespace floodfreq::python {

/// A data folder as Python holds it: loaded once, never changed, shared by
/// every call (which may run without the GIL, on any thread).
struct DataHandle {
  std::shared_ptr<const api::DataFolder> folder;
  /// The folder as named.
  std::string folder_name;
};

/// Adds the type Data to module `m` (with the estimates of tables of sites).
void bind_data(pybind11::module_& m);

}  // namespace floodfreq::python
