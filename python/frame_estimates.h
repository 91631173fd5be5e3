// The estimates of a table of sites (a DataFrame's columns), read by the
// rules of the batch's sites file, as columns of numbers and codes.
#pragma once

#include <pybind11/pybind11.h>

#include "python/data_binding.h"

namespace floodfreq::python {

/// Adds Data._estimate_table (the work of Data.estimate_frame) and the names
/// of the records' fields (long_fields, wide_fields) to `data` and module `m`.
void bind_frame_estimates(pybind11::module_& m, pybind11::class_<DataHandle>& data);

}  // namespace floodfreq::python
