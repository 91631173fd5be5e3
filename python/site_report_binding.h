// Data._write_report: the site report of a table of sites, as floodfreq-batch --report writes it.
#pragma once

#include <pybind11/pybind11.h>

#include "python/data_binding.h"

namespace floodfreq::python {

/// Adds Data._write_report (the work of floodfreq.Report) to `data`.
void bind_site_report(pybind11::class_<DataHandle>& data);

}  // namespace floodfreq::python
