// Python record types (named tuples with a docstring on the type and on each
// field) that the module's results are made of.
#pragma once

#include <pybind11/pybind11.h>

#include <span>
#include <string>
#include <string_view>

namespace floodfreq::python {

/// A field of a record type: its name and what it holds.
struct FieldDoc {
  const char* name;
  const char* doc;
};

/// Makes the named tuple type `name` of `fields`, with the docstring `doc`,
/// as an attribute of module `m` (its __module__ "floodfreq"), and returns it.
pybind11::object add_record_type(pybind11::module_& m, const char* name, const char* doc,
                                 std::span<const FieldDoc> fields);

/// The number `value` of single precision as a Python float that prints as the
/// shortest text reading back as it ("0.06632", not "0.06632000207901001").
double as_written(float value);

/// The shortest text that reads back as the single-precision `value` ("70", "0.1").
std::string float_text(float value);

/// `text` as a Python str, read as UTF-8; bytes that are not UTF-8 (a path's,
/// say) become lone surrogates as Python's own file names keep them, so that
/// os.fsencode gives the bytes back.
pybind11::str python_text(std::string_view text);

}  // namespace floodfreq::python
