// The extension module floodfreq._floodfreq: the engine's façade for Python.
#include <pybind11/pybind11.h>

#include "python/data_binding.h"
#include "python/errors.h"
#include "python/estimate_result.h"
#include "python/tables.h"

PYBIND11_MODULE(_floodfreq, m) {
  m.doc() = "The engine of floodfreq: the compiled part of the package floodfreq.";
  floodfreq::python::bind_errors(m);
  floodfreq::python::bind_tables(m);
  floodfreq::python::bind_estimate_result(m);
  floodfreq::python::bind_data(m);
}
