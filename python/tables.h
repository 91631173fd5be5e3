// The module's tables: the return periods, the regions with their
// characteristics, and the version.
#pragma once

#include <pybind11/pybind11.h>

namespace floodfreq::python {

/// Adds RETURN_PERIODS, __version__, the types Region and Characteristic and
/// regions() to module `m`.
void bind_tables(pybind11::module_& m);

}  // namespace floodfreq::python
