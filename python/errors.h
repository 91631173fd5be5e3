// The module's exceptions: floodfreq.Error, SiteError (a site that cannot be
// estimated), DataFileError (a data file that cannot be used) and ColumnsError
// (a table whose columns make no table of sites), with the failures' fields.
#pragma once

#include <pybind11/pybind11.h>

#include "api/data_file_failure.h"
#include "api/site_columns.h"
#include "api/site_failure.h"

namespace floodfreq::python {

/// Adds the exception types Error, SiteError, DataFileError and ColumnsError
/// to module `m`.
void bind_errors(pybind11::module_& m);

/// The short name of a site problem, as SiteError.problem gives it
/// ("unknown_region", "not_a_number").
const char* problem_name(api::SiteProblem problem);

/// The words of a data file failure: the file, the line or lines, the error
/// number and what it means, the cause, and how to find every fault.
std::string data_file_failure_text(const api::DataFileFailure& failure);

/// Raises floodfreq.SiteError for `failure` (needs the GIL).
[[noreturn]] void raise_site_error(const api::SiteFailure& failure);

/// Raises floodfreq.DataFileError for `failure` (needs the GIL).
[[noreturn]] void raise_data_file_error(const api::DataFileFailure& failure);

/// Raises floodfreq.ColumnsError for `failure` (needs the GIL).
[[noreturn]] void raise_columns_error(const api::ColumnsFailure& failure);

}  // namespace floodfreq::python
