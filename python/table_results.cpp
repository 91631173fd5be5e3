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
#include "record/site_outcome.h"

namespace py = pybind11;

namespace floodfreq::python {
namespace {

// An object array of the texts of `indexes`: texts[k] for k, None for kNone.
py::array text_array(const std::vector<std::uint32_t>& indexes, const std::vector<py::str>& texts,
                     std::uint32_t none) {
  // The indexes come from TableResults::text, so each one other than `none` must be a position in
  // `texts`. Cells with the same index share one str object.
  py::array array = py::module_::import("numpy").attr("empty")(indexes.size(), "object");
  PyObject** cells = static_cast<PyObject**>(array.mutable_data());
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    PyObject* text = indexes[i] == none ? Py_None : texts[indexes[i]].ptr();
    Py_INCREF(text);
    // numpy hands out object arrays with None in their cells, so the old reference is released
    // when it is replaced. The new one is counted first, since it may be the same None.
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
  // The pointer is read before release() empties `values`. From then on the capsule owns the
  // storage and frees it once the last array that uses it is gone.
  T* const data = values.get();
  const py::capsule owner(values.release(), [](void* p) { delete[] static_cast<T*>(p); });
  return py::array_t<T>(std::move(shape), std::move(strides), data, owner);
}

template <typename T>
py::array_t<T> numpy_array(const std::vector<T>& values) {
  // With no owner given, pybind11 copies the values, so the array does not depend on the vector's
  // life.
  return py::array_t<T>(static_cast<py::ssize_t>(values.size()), values.data());
}

}  // namespace

// The order of the members matters: fields_ is computed from gaged_, and numbers_ from fields_ and
// room_. Two further levels add 4 numbers per record in the long layout, and gaged discharges 2
// more; the wide layout has 4 per return period and ignores `gaged`. The room is at least 1 even
// for a table of no sites.
TableResults::TableResults(bool wide, std::size_t sites, bool sample_data,
                           std::span<const double> levels, bool gaged)
    : wide_(wide),
      sample_data_(sample_data),
      levels_(levels),
      gaged_(gaged && !wide),
      fields_((wide ? record::wide_fields().size() : record::kNumericFields.size()) +
              (wide ? kReturnPeriodCount : 1) * 2 * levels.size() + (gaged_ ? 2 : 0)),
      room_(std::max<std::size_t>(wide ? sites : sites * kReturnPeriodCount, 1)),
      numbers_(new double[fields_ * room_]) {
  records_of_site_.reserve(sites);
  for (auto* texts : {&proximity_, &warnings_, &error_, &part_, &method_})
    texts->reserve(room_);
}

// Stores each distinct text once and returns its position in texts_, so records hold small numbers
// and no Python object is made here. The first text gets 0, a repeat of it 0 again, the next new
// one 1. texts_ only grows, so positions stay valid. An empty text is a text like another, not
// kNone.
std::uint32_t TableResults::text(std::string_view value) {
  scratch_.assign(value);
  const auto [at, added] =
      text_index_.try_emplace(scratch_, static_cast<std::uint32_t>(texts_.size()));
  if (added) texts_.push_back(scratch_);
  return at->second;
}

void TableResults::make_room(std::size_t records) {
  // Only a basin across regions has more records than a site in one region.
  if (records_ + records <= room_) return;
  // At least doubling keeps repeated growth cheap: with room for 10, 8 records held and 4 more
  // wanted, the new room is 20.
  const std::size_t room = std::max(2 * room_, records_ + records);
  std::unique_ptr<double[]> numbers(new double[fields_ * room]);
  for (std::size_t f = 0; f < fields_; ++f) {
    // The room is also the distance between two numbers' columns, so each column is copied to its
    // new start (number 1 from 10 to 20 in that case). Pointers into the old storage are invalid
    // afterwards.
    std::memcpy(numbers.get() + f * room, numbers_.get() + f * room_, records_ * sizeof(double));
  }
  numbers_ = std::move(numbers);
  room_ = room;
}

// Completes the records: it moves records_ on, so their numbers must be written before it is
// called, at the positions that records_ still gives.
void TableResults::add_texts(std::size_t records, std::uint32_t proximity, std::uint32_t warnings,
                             std::uint32_t error, std::uint32_t part) {
  proximity_.insert(proximity_.end(), records, proximity);
  warnings_.insert(warnings_.end(), records, warnings);
  error_.insert(error_.end(), records, error);
  part_.insert(part_.end(), records, part);
  records_ += records;
}

void TableResults::add_methods(const api::Estimate& estimate) {
  if (wide_) {
    method_.push_back(text(record::estimate_method_code(estimate)));
    return;
  }
  // One method per return period, in step with the kReturnPeriodCount records that add_long adds;
  // method_ would otherwise shift against the other columns.
  for (const api::RowMethod method : estimate.methods)
    method_.push_back(text(record::method_code(method)));
}

void TableResults::add_long(const api::Estimate& estimate, std::string_view part,
                            std::uint32_t proximity, std::uint32_t warnings) {
  make_room(kReturnPeriodCount);
  double* const numbers = numbers_.get();
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    // `at` is this record's cell in the first number's column; each step of room_ leads to the
    // same record in the next column. The order of writing must be the order in which take() names
    // the numbers.
    double* const at = numbers + records_ + i;
    std::size_t f = 0;
    for (const record::NumericField& numeric : record::kNumericFields)
      at[room_ * f++] = record::number_value(numeric.value(estimate.rows[i]), numeric.decimals);
    for (const api::LevelBounds& level : estimate.levels) {
      at[room_ * f++] = record::number_value(level.lower[i], 0);
      at[room_ * f++] = record::number_value(level.upper[i], 0);
    }
    if (gaged_) {
      // A return period without a weighting gets NaN in both columns. They must be written either
      // way, because the storage starts uninitialized.
      const api::GagedWeighting* weighting = estimate.weighting(i);
      const double nan = std::numeric_limits<double>::quiet_NaN();
      at[room_ * f++] = weighting ? record::number_value(weighting->regression.discharge, 0) : nan;
      at[room_ * f++] = weighting ? record::number_value(weighting->gaged_discharge, 0) : nan;
    }
  }
  add_methods(estimate);
  add_texts(kReturnPeriodCount, proximity, warnings, kNone, text(part));
}

// Adds one record for a failure or in the wide layout, and in the long layout kReturnPeriodCount
// for the estimate and again for each region's part. An answer that is neither an estimate nor a
// SiteFailure makes std::get throw, so a DataFileFailure must be handled before this call.
void TableResults::add(const api::SiteAnswer& answer) {
  const api::Estimate* estimate = std::get_if<api::Estimate>(&answer);
  const std::size_t first = records_;
  if (estimate == nullptr) {
    make_room(1);
    for (std::size_t f = 0; f < fields_; ++f)
      numbers_[f * room_ + records_] = std::numeric_limits<double>::quiet_NaN();
    method_.push_back(kNone);
    add_texts(1, kNone, kNone, text(record::site_failure_text(std::get<api::SiteFailure>(answer))),
              kNone);
    records_of_site_.push_back(1);
    return;
  }
  std::string warnings_text;
  const auto add_warning = [&](std::string_view code) {
    if (!warnings_text.empty()) warnings_text += ';';
    warnings_text += code;
  };
  // The site's own record lists its warnings and then those of each part, joined by ";", with the
  // part's region code and ":" as prefix. The long records of a part list its own without a
  // prefix.
  record::for_each_estimate_warning(*estimate, {}, add_warning);
  std::string prefix;
  for (const api::RegionPart& part : estimate->parts) {
    prefix.assign(code_text(*part.estimate.region)).append(":");
    record::for_each_estimate_warning(part.estimate, prefix, add_warning);
  }
  const std::uint32_t warnings = text(warnings_text);
  const std::uint32_t proximity = text(record::proximity_field(*estimate));
  if (wide_) {
    make_room(1);
    // Taken only after make_room, which may replace the storage.
    double* const at = numbers_.get() + records_;
    const std::span<const record::WideField> fields = record::wide_fields();
    std::size_t f = 0;
    for (const record::WideField& field : fields) {
      const record::NumericField& numeric = record::kNumericFields[field.numeric];
      at[room_ * f++] =
          record::number_value(numeric.value(estimate->rows[field.period]), numeric.decimals);
    }
    // Return periods outside, levels inside, lower bound before upper: take() builds the wide
    // names with the same loops.
    for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
      for (const api::LevelBounds& level : estimate->levels) {
        at[room_ * f++] = record::number_value(level.lower[i], 0);
        at[room_ * f++] = record::number_value(level.upper[i], 0);
      }
    }
    add_methods(*estimate);
    add_texts(1, proximity, warnings, kNone, kNone);
    records_of_site_.push_back(1);
    return;
  }
  add_long(*estimate, record::kCombinedPart, proximity, warnings);
  for (const api::RegionPart& part : estimate->parts) {
    warnings_text.clear();
    record::for_each_estimate_warning(part.estimate, {}, add_warning);
    add_long(part.estimate, code_text(*part.estimate.region),
             text(record::proximity_code(part.estimate.proximity.status)), text(warnings_text));
  }
  records_of_site_.push_back(static_cast<std::int64_t>(records_ - first));
}

py::dict TableResults::take() {
  // Each number's records one after another, as pandas keeps a block of
  // numbers: the room left over by sites that failed is closed up.
  for (std::size_t f = 1; f < fields_; ++f) {
    // Going up from number 1 is safe because records_ is at most room_. With room 10 and 8
    // records, number 1 moves from 10 to 8 and number 2 from 20 to 16, so no column lands on one
    // still to be moved. Source and target can overlap, hence memmove.
    std::memmove(numbers_.get() + f * records_, numbers_.get() + f * room_,
                 records_ * sizeof(double));
  }
  std::vector<py::str> texts;
  // Each distinct text becomes a Python str once, at the same position as in texts_.
  texts.reserve(texts_.size());
  for (const std::string& text : texts_)
    texts.push_back(python_text(text));
  py::dict out;
  const auto records = static_cast<py::ssize_t>(records_);
  out["records_of_site"] = numpy_array(records_of_site_);
  // Gives the storage away, so take() works only once. A step of one double leads to the next
  // record, and a step of `records` doubles to the next number.
  out["numbers"] =
      numpy_array(std::move(numbers_), {records, static_cast<py::ssize_t>(fields_)},
                  {sizeof(double), records * static_cast<py::ssize_t>(sizeof(double))});
  out["proximity"] = text_array(proximity_, texts, kNone);
  out["warnings"] = text_array(warnings_, texts, kNone);
  out["error"] = text_array(error_, texts, kNone);
  py::array_t<bool> sample(records);
  std::fill_n(sample.mutable_data(), records_, sample_data_);
  out[py::str(record::field::kSampleData)] = std::move(sample);
  out[py::str(record::field::kPart)] = text_array(part_, texts, kNone);
  out[py::str(record::field::kMethod)] = text_array(method_, texts, kNone);
  // The names of the numbers, and of every field in record order.
  py::list numbers;
  const auto number = [&](std::string name) { numbers.append(py::str(name)); };
  if (wide_) {
    for (const record::WideField& field : record::wide_fields())
      number(std::string(field.name));
    for (const ReturnPeriod& period : kReturnPeriods) {
      for (const double level : levels_) {
        number(record::bound_field(period.years, record::level_label(level), false));
        number(record::bound_field(period.years, record::level_label(level), true));
      }
    }
  } else {
    for (const record::NumericField& field : record::kNumericFields)
      number(std::string(field.name));
    for (const double level : levels_) {
      number(record::level_bound_name(level, false));
      number(record::level_bound_name(level, true));
    }
  }
  py::list fields;
  // `fields` copies the names before the gaged ones are added. In record order those two come
  // after the method, while in `numbers` they directly follow the bounds, where add_long wrote
  // them.
  for (const py::handle name : numbers)
    fields.append(name);
  for (const std::string_view field : record::kTrailingFields)
    fields.append(py::str(std::string(field)));
  if (!wide_) fields.append(py::str(std::string(record::field::kPart)));
  fields.append(py::str(std::string(record::field::kMethod)));
  if (gaged_) {
    for (const std::string_view field :
         {record::field::kRegressionDischarge, record::field::kGagedDischarge}) {
      numbers.append(py::str(std::string(field)));
      fields.append(py::str(std::string(field)));
    }
  }
  out["number_fields"] = numbers;
  out["fields"] = fields;
  return out;
}

}  // namespace floodfreq::python
