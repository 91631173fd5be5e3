// The module's exceptions and the fields they carry.
#include "python/errors.h"

#include <charconv>
#include <filesystem>

#include "estimate/regions.h"
#include "python/record_types.h"
#include "record/codes.h"

namespace py = pybind11;

namespace floodfreq::python {
namespace {

// Creates the exception types when the module is set up and, when a call fails, turns a C++
// failure record into an instance of one of them. The raise functions take the type from the
// module, build the message, set the record's fields on the instance as attributes and throw
// through raise(). Optional fields that the record leaves empty or zero become None. The raise
// functions work on Python objects, so they need the GIL held.
constexpr const char* kErrorDoc = "The base of the exceptions that floodfreq raises.";

constexpr const char* kSiteErrorDoc =
    "A site that cannot be estimated: its region is unknown, a characteristic is missing, "
    "given twice, unknown to its region, not a number or out of its domain (no logarithm, "
    "below the region's least).\n\n"
    "Attributes: problem (a short name: 'unknown_region', 'missing_characteristic', "
    "'not_a_number', ...), region (the region's code, or None), characteristic (the name of "
    "the characteristic at fault, or None), text (what was given, or None) and value (the "
    "value at fault, or None). Its message is the batch's error field for the same site.";

constexpr const char* kDataFileErrorDoc =
    "A data file that cannot be used: missing, unreadable, or holding a value that is not a "
    "number or not finite where the section of a site's region is read.\n\n"
    "Attributes: file (the path it was read by), name ('mdregdat.txt' or 'velkarratnew.dat'), "
    "line (the line the read had reached, or None when the file could not be read at all), "
    "first_line (the first line of a read that took several, or None), number (the console "
    "program's error number for the failure, e.g. 29 file not found, 59 a value that is not a "
    "number, or None for a value that is not finite), reason (what the number means) and detail "
    "(what the system said, or None).";

constexpr const char* kColumnsErrorDoc =
    "A table of sites whose columns cannot be read as the batch reads a sites file's header: "
    "the region or drainage_area column is missing, two columns have the same name (without "
    "regard to case and to blanks around them), or a name looks like a misspelling of the "
    "region, drainage_area or station column that the table lacks (\"statoin\" for "
    "\"station\"; a near miss of a characteristic only fails the sites that need it).\n\n"
    "Attributes: problem ('missing', 'same_name' or 'misspelt'), name (the column at fault, or "
    "the one missing) and known (the name a misspelt one likely means, or None).";

// Looked up by name at the time of the raise, so no static Python reference is kept here past the
// interpreter's end; the import finds the module already loaded.
py::object module_attribute(const char* name) {
  return py::module_::import("floodfreq._floodfreq").attr(name);
}

py::object text_or_none(std::string_view text) {
  return text.empty() ? py::object(py::none()) : py::object(python_text(text));
}

py::object line_or_none(std::int64_t line) {
  return line > 0 ? py::object(py::int_(line)) : py::object(py::none());
}

// Sets the finished instance as the current Python error, then throws error_already_set, which
// picks that error up so that pybind11 can hand it to the caller. The order matters: the C++
// exception must find an error set when it is constructed.
[[noreturn]] void raise(const py::object& type, const py::object& error) {
  PyErr_SetObject(type.ptr(), error.ptr());
  throw py::error_already_set();
}

// Whether the failure carries a value of the site (the rest carry texts).
bool has_value(api::SiteProblem problem) {
  return problem == api::SiteProblem::BelowGate || problem == api::SiteProblem::NoLogarithm ||
         problem == api::SiteProblem::SharesDoNotSum;
}

}  // namespace

// Error must be added first, because the other types read it back from m as their base.
void bind_errors(py::module_& m) {
  const auto add = [&](const char* name, const char* qualified, const char* doc,
                       const py::object& bases) {
    // The call returns a new reference, or null with a Python error set; the steal below takes
    // over that reference, so it does not leak.
    PyObject* type = PyErr_NewExceptionWithDoc(qualified, doc, bases.ptr(), nullptr);
    if (type == nullptr) throw py::error_already_set();
    m.attr(name) = py::reinterpret_steal<py::object>(type);
  };
  add("Error", "floodfreq.Error", kErrorDoc, py::make_tuple(py::handle(PyExc_Exception)));
  // ValueError as a second base lets a caller catch a bad site with a plain except ValueError;
  // DataFileError has no such base.
  add("SiteError", "floodfreq.SiteError", kSiteErrorDoc,
      py::make_tuple(m.attr("Error"), py::handle(PyExc_ValueError)));
  add("DataFileError", "floodfreq.DataFileError", kDataFileErrorDoc,
      py::make_tuple(m.attr("Error")));
  add("ColumnsError", "floodfreq.ColumnsError", kColumnsErrorDoc,
      py::make_tuple(m.attr("Error"), py::handle(PyExc_ValueError)));
}

const char* problem_name(api::SiteProblem problem) {
  // Passes on a bare pointer, so the code's characters must end in a null and outlive this call,
  // as those of a string literal do.
  return record::site_problem_code(problem).data();
}

std::string data_file_failure_text(const api::DataFileFailure& failure) {
  std::string text = failure.path;
  // A first_line of 0, or one equal to line, falls through to the single-line form; when line is 0
  // too, no line is named.
  if (failure.first_line > 0 && failure.first_line != failure.line) {
    text += ", lines " + std::to_string(failure.first_line) + " to " + std::to_string(failure.line);
  } else if (failure.line > 0) {
    text += ", line " + std::to_string(failure.line);
  }
  text += ": ";
  if (failure.number != 0) text += "severe (" + std::to_string(failure.number) + "): ";
  text += failure.message;
  if (failure.not_finite) {
    char value[32];
    const auto written = std::to_chars(value, value + sizeof value, failure.not_finite->value);
    text += " (" + std::string(value, written.ptr) + ")";
  }
  if (!failure.detail.empty()) text += " (" + failure.detail + ")";
  const std::string folder = std::filesystem::path(failure.path).parent_path().string();
  text += "; to find every fault of the data files, run floodfreq-check --data ";
  // A bare file name has no parent path, and --data still needs an argument, so the current folder
  // is given as a dot.
  text += folder.empty() ? "." : folder;
  return text;
}

// The message goes in as the constructor's argument, so str() of the error shows it; the fields
// are then set on the instance, before raise() throws it.
void raise_site_error(const api::SiteFailure& failure) {
  const py::object type = module_attribute("SiteError");
  py::object error = type(python_text(record::site_failure_text(failure)));
  error.attr("problem") = problem_name(failure.problem);
  error.attr("region") =
      failure.region ? text_or_none(code_text(*failure.region)) : py::object(py::none());
  error.attr("characteristic") = failure.characteristic
                                     ? text_or_none(failure.characteristic->column)
                                     : py::object(py::none());
  error.attr("text") = text_or_none(failure.text);
  // The record's value is passed on just for the problems that has_value lists; for the rest
  // Python sees None rather than a number that says nothing about the fault.
  error.attr("value") = has_value(failure.problem)
                            ? py::object(py::float_(as_written(failure.value)))
                            : py::object(py::none());
  raise(type, error);
}

void raise_data_file_error(const api::DataFileFailure& failure) {
  const py::object type = module_attribute("DataFileError");
  py::object error = type(python_text(data_file_failure_text(failure)));
  error.attr("file") = python_text(failure.path);
  error.attr("name") = api::data_file_name(failure.file);
  error.attr("line") = line_or_none(failure.line);
  error.attr("first_line") = line_or_none(failure.first_line);
  error.attr("number") =
      failure.number != 0 ? py::object(py::int_(failure.number)) : py::object(py::none());
  error.attr("reason") = python_text(failure.message);
  error.attr("detail") = text_or_none(failure.detail);
  raise(type, error);
}

namespace {

const char* columns_problem_name(api::ColumnsFailure::Problem problem) {
  using Problem = api::ColumnsFailure::Problem;
  // There is no default, so a compiler that warns of unhandled enumerators will point here when
  // one is added; the return after the switch serves a value that matches no case.
  switch (problem) {
    case Problem::Missing:
      return "missing";
    case Problem::SameName:
      return "same_name";
    case Problem::Misspelt:
      return "misspelt";
    case Problem::NoSuchHeader:
      return "no_such_column";
    case Problem::UnknownField:
      return "unknown_field";
    case Problem::FieldChosenTwice:
      return "field_chosen_twice";
    case Problem::HeaderChosenTwice:
      return "column_chosen_twice";
    case Problem::CoordinateWithoutPair:
      return "coordinate_without_pair";
  }
  return "misspelt";
}

}  // namespace

// Works as the other raise functions do; name is set as a str even when empty, while an empty
// known becomes None.
void raise_columns_error(const api::ColumnsFailure& failure) {
  const py::object type = module_attribute("ColumnsError");
  py::object error = type(python_text(record::columns_failure_text(failure)));
  error.attr("problem") = columns_problem_name(failure.problem);
  error.attr("name") = python_text(failure.name);
  error.attr("known") = text_or_none(failure.known);
  raise(type, error);
}

}  // namespace floodfreq::python
