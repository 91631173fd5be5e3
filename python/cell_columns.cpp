// A table's columns as text cells.
#include "python/cell_columns.h"

namespace py = pybind11;

namespace floodfreq::python {
namespace {

// The shortest text that reads back as `value`, kept in `made`.
std::string_view made_text(std::deque<std::string>& made, double value) {
  // The longest shortest form of a double takes 24 characters, as in -2.2250738585072014e-308, so
  // to_chars cannot run out of room and its error code goes unchecked.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return made.emplace_back(text, written.ptr);
}

}  // namespace

std::string_view utf8_text(PyObject* text, std::deque<std::string>& made) {
  Py_ssize_t size = 0;
  if (const char* utf8 = PyUnicode_AsUTF8AndSize(text, &size)) {
    return {utf8, static_cast<std::size_t>(size)};
  }
  // The failed call left a Python exception set, which must be cleared before the next call into
  // Python.
  PyErr_Clear();
  const auto escaped = py::reinterpret_steal<py::object>(
      PyUnicode_AsEncodedString(text, "utf-8", "backslashreplace"));
  if (!escaped) throw py::error_already_set();
  // Copied into made because the bytes object dies on return; the deque grows at its end without
  // moving its strings, so earlier views stay good.
  return made.emplace_back(py::bytes(escaped).cast<std::string>());
}

CellColumn::CellColumn(const py::array& array, std::size_t rows, std::deque<std::string>& made) {
  if (array.ndim() != 1 || static_cast<std::size_t>(array.shape(0)) != rows) {
    throw py::value_error("a column of the table does not hold one value per row");
  }
  if (py::isinstance<py::array_t<double, py::array::c_style>>(array)) {
    kind_ = Kind::Real;
    reals_ = static_cast<const double*>(array.data());
    return;
  }
  if (py::isinstance<py::array_t<std::int64_t, py::array::c_style>>(array)) {
    kind_ = Kind::Integer;
    integers_ = static_cast<const std::int64_t*>(array.data());
    return;
  }
  // A float64 or int64 column with gaps between its cells also ends here, since the tests above
  // ask for contiguous data.
  if (array.dtype().kind() != 'O' || !(array.flags() & py::array::c_style)) {
    throw py::type_error("a column of the table is neither float64, int64 nor objects");
  }
  texts_.resize(rows);
  PyObject* const* const cells = static_cast<PyObject* const*>(array.data());
  for (std::size_t r = 0; r < rows; ++r) {
    PyObject* const cell = cells[r];
    if (cell == nullptr || cell == Py_None) continue;
    if (PyUnicode_Check(cell)) {
      texts_[r] = utf8_text(cell, made);
    } else if (PyFloat_Check(cell)) {
      const double value = PyFloat_AS_DOUBLE(cell);
      if (!std::isnan(value)) texts_[r] = made_text(made, value);
    } else {
      const py::str text{py::handle(cell)};
      // utf8_text may return a view into text, which dies at the end of this branch, so the
      // characters are copied into made.
      texts_[r] = made.emplace_back(utf8_text(text.ptr(), made));
    }
  }
}

}  // namespace floodfreq::python
