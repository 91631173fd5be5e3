// Python record types: named tuples with docstrings.
#include "python/record_types.h"

#include <charconv>

namespace py = pybind11;

namespace floodfreq::python {

py::object add_record_type(py::module_& m, const char* name, const char* doc,
                           std::span<const FieldDoc> fields) {
  py::list names;
  for (const FieldDoc& field : fields)
    names.append(field.name);
  py::object type = py::module_::import("collections").attr("namedtuple")(name, names);
  type.attr("__doc__") = doc;
  // Pickle and the type's repr both go by __module__, which would otherwise not name the package.
  type.attr("__module__") = "floodfreq";
  for (const FieldDoc& field : fields)
    type.attr(field.name).attr("__doc__") = field.doc;
  m.attr(name) = type;
  return type;
}

// Goes through decimal text: to_chars on a float picks the fewest digits that identify it, and
// reading those as a double gives 0.1 for 0.1f, where a plain conversion gives
// 0.10000000149011612.
double as_written(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double read = 0.0;
  std::from_chars(text, written.ptr, read);
  return read;
}

py::str python_text(std::string_view text) {
  PyObject* decoded =
      PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "surrogateescape");
  if (decoded == nullptr) throw py::error_already_set();
  // The decoder returns a new reference, so it is stolen here; borrowing it would leak one string
  // per call.
  return py::reinterpret_steal<py::str>(decoded);
}

std::string float_text(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

}  // namespace floodfreq::python
