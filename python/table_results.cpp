// The records of a table of sites, column by column, and their numpy arrays.
#include "python/table_results.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "estimate/return_periods.h"
#include "python/record_types.h"
#include "record/codes.h"
#include "record/number_text.h"

namespace py = pybind11;

namespace floodfreq::python {
namespace {

// An object array of the texts of `indexes`: texts[k] for k, None for kNone.
py::array text_array(const std::vector<std::uint32_t>& indexes, const std::vector<py::str>& texts,
                     std::uint32_t none) {
  py::array array = py::module_::import("numpy").attr("empty")(indexes.size(), "object");
  PyObject** cells = static_cast<PyObject**>(array.mutable_data());
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    PyObject* text = indexes[i] == none ? Py_None : texts[indexes[i]].ptr();
    Py_INCREF(text);
    Py_XDECREF(cells[i]);
    cells[i] = text;
  }
  return array;
}

// Storage handed to numpy without a copy, as an array of `shape` and
// `strides` (bytes).
template <typename T>
py::array_t<T> numpy_array(std::unique_ptr<T[]> values, std::vector<py::ssize_t> shape,
                           std::vector<py::ssize_t> strides) {
  T* const data = values.get();
  const py::capsule owner(values.release(), [](void* p) { delete[] static_cast<T*>(p); });
  return py::array_t<T>(std::move(shape), std::move(strides), data, owner);
}

template <typename T>
py::array_t<T> numpy_array(const std::vector<T>& values) {
  return py::array_t<T>(static_cast<py::ssize_t>(values.size()), values.data());
}

}  // namespace

TableResults::TableResults(bool wide, std::size_t sites, bool sample_data)
    : wide_(wide),
      sample_data_(sample_data),
      fields_(wide ? record::wide_fields().size() : record::kNumericFields.size()),
      room_(wide ? sites : sites * kReturnPeriodCount),
      numbers_(new double[fields_ * room_]) {
  records_of_site_.reserve(sites);
  for (auto* texts : {&proximity_, &warnings_, &error_})
    texts->reserve(room_);
}

std::uint32_t TableResults::text(const std::string& value) {
  const auto [at, added] =
      text_index_.try_emplace(value, static_cast<std::uint32_t>(texts_.size()));
  if (added) texts_.push_back(value);
  return at->second;
}

void TableResults::add_texts(std::size_t records, std::uint32_t proximity, std::uint32_t warnings,
                             std::uint32_t error) {
  records_of_site_.push_back(static_cast<std::int64_t>(records));
  proximity_.insert(proximity_.end(), records, proximity);
  warnings_.insert(warnings_.end(), records, warnings);
  error_.insert(error_.end(), records, error);
  records_ += records;
}

void TableResults::add(const api::SiteAnswer& answer) {
  double* const numbers = numbers_.get();
  const api::Estimate* estimate = std::get_if<api::Estimate>(&answer);
  if (estimate == nullptr) {
    for (std::size_t f = 0; f < fields_; ++f)
      numbers[f * room_ + records_] = std::numeric_limits<double>::quiet_NaN();
    add_texts(1, kNone, kNone, text(record::site_failure_text(std::get<api::SiteFailure>(answer))));
    return;
  }
  scratch_.clear();
  for (const api::Warning& warning : estimate->warnings) {
    if (!record::listed_in_warnings(warning)) continue;
    if (!scratch_.empty()) scratch_ += ';';
    record::append_warning_code(scratch_, warning);
  }
  const std::uint32_t warnings = text(scratch_);
  scratch_.assign(record::proximity_code(estimate->proximity.status));
  const std::uint32_t proximity = text(scratch_);
  if (wide_) {
    const std::span<const record::WideField> fields = record::wide_fields();
    for (std::size_t f = 0; f < fields_; ++f) {
      const record::NumericField& numeric = record::kNumericFields[fields[f].numeric];
      numbers[f * room_ + records_] =
          record::number_value(numeric.value(estimate->rows[fields[f].period]), numeric.decimals);
    }
    add_texts(1, proximity, warnings, kNone);
    return;
  }
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    for (std::size_t f = 0; f < fields_; ++f) {
      const record::NumericField& numeric = record::kNumericFields[f];
      numbers[f * room_ + records_ + i] =
          record::number_value(numeric.value(estimate->rows[i]), numeric.decimals);
    }
  }
  add_texts(kReturnPeriodCount, proximity, warnings, kNone);
}

py::dict TableResults::take() {
  // Each number's records one after another, as pandas keeps a block of
  // numbers: the room left over by sites that failed is closed up.
  for (std::size_t f = 1; f < fields_; ++f) {
    std::memmove(numbers_.get() + f * records_, numbers_.get() + f * room_,
                 records_ * sizeof(double));
  }
  std::vector<py::str> texts;
  texts.reserve(texts_.size());
  for (const std::string& text : texts_)
    texts.push_back(python_text(text));
  py::dict out;
  const auto records = static_cast<py::ssize_t>(records_);
  out["records_of_site"] = numpy_array(records_of_site_);
  out["numbers"] =
      numpy_array(std::move(numbers_), {records, static_cast<py::ssize_t>(fields_)},
                  {sizeof(double), records * static_cast<py::ssize_t>(sizeof(double))});
  out["proximity"] = text_array(proximity_, texts, kNone);
  out["warnings"] = text_array(warnings_, texts, kNone);
  out["error"] = text_array(error_, texts, kNone);
  py::array_t<bool> sample(records);
  std::fill_n(sample.mutable_data(), records_, sample_data_);
  out[py::str(record::field::kSampleData)] = std::move(sample);
  return out;
}

}  // namespace floodfreq::python
