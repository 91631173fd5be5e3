// The estimate of one site as Python objects: its rows, the rows without the
// adjustment, the proximity outcome and the warnings.
#pragma once

#include <pybind11/pybind11.h>

#include "api/site_answer.h"

namespace floodfreq::python {

/// The estimate of one site, as floodfreq.Estimate shows it.
struct EstimateResult {
  pybind11::str region;
  pybind11::dict characteristics;
  pybind11::tuple rows;
  pybind11::object unadjusted;
  pybind11::object proximity;
  pybind11::tuple warnings;
  bool sample_data = false;
  /// The intervals at further levels (LevelInterval), the weighted rows
  /// (Weighting) and a basin's regions (RegionPart).
  pybind11::tuple levels;
  pybind11::tuple weightings;
  pybind11::tuple regions;
  /// The columns to_pandas adds to the rows' (the further levels' bounds, and
  /// the regression's and the gaged discharge of weighted rows), by name.
  pybind11::dict frame_columns;
};

/// The Python view of `estimate` (needs the GIL).
EstimateResult estimate_result(const api::Estimate& estimate);

/// Adds the types Row, Proximity, SiteWarning, LevelInterval, Weighting,
/// RegionPart and Estimate to module `m`.
void bind_estimate_result(pybind11::module_& m);

}  // namespace floodfreq::python
