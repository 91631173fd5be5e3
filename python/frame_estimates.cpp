// The estimates of a table of sites: its cells read by the sites file's rules
// with the GIL held, every site estimated without it, and the records handed
// back as numpy arrays.
#include "python/frame_estimates.h"

#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "api/column_names.h"
#include "api/site_columns.h"
#include "api/site_row.h"
#include "python/cell_columns.h"
#include "python/errors.h"
#include "python/record_types.h"
#include "python/site_arguments.h"
#include "python/table_results.h"
#include "record/fields.h"

namespace py = pybind11;

namespace floodfreq::python {
namespace {

// No column of the table.
constexpr std::size_t kNoColumn = std::numeric_limits<std::size_t>::max();
// Sites estimated between two looks at the signals that Python has caught.
constexpr std::size_t kSitesBetweenSignalChecks = 65536;

// The columns of a table whose column names are `names`. A table of Python
// needs no site column: its rows are the sites, and its index names them.
api::SiteColumns site_columns(std::vector<std::string> names) {
  // The result holds either the columns or the failure. raise_columns_error does not return, so
  // the std::get after it can count on the columns.
  auto found = api::find_site_columns(names);
  if (const auto* failed = std::get_if<api::ColumnsFailure>(&found)) raise_columns_error(*failed);
  return std::get<api::SiteColumns>(std::move(found));
}

// The cells of the columns that the estimates read, by their place in
// site_columns, taken with the GIL held.
class SiteCellColumns {
 public:
  // Calls back into Python for each column used, so it needs the GIL. From then on a column is
  // known by its place in cells_, or by kNoColumn when the table lacks it.
  SiteCellColumns(const api::SiteColumns& columns, const py::function& column_of, std::size_t rows,
                  const api::IntervalLevels* levels)
      : rows_(rows), characteristics_(columns.characteristic.size()), levels_(levels) {
    arrays_.reserve(columns.characteristic.size() + 2);
    cells_.reserve(columns.characteristic.size() + 2);
    region_ = take(column_of, columns.region);
    station_ = columns.station ? take(column_of, *columns.station) : kNoColumn;
    // k stays the characteristic's place even where a column is missing, so site() can fill
    // cells_of_row_ at the same k.
    for (std::size_t k = 0; k < columns.characteristic.size(); ++k) {
      characteristic_[k] =
          columns.characteristic[k] ? take(column_of, *columns.characteristic[k]) : kNoColumn;
    }
    // The gaged columns, read only when the table has some.
    gaged_ = columns.gaged_columns;
    const auto take_optional = [&](const std::optional<std::size_t>& column) {
      return column ? take(column_of, *column) : kNoColumn;
    };
    for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
      gaged_discharge_[i] = take_optional(columns.gaged_discharge[i]);
      gaged_variance_[i] = take_optional(columns.gaged_variance[i]);
    }
    gaged_years_ = take_optional(columns.gaged_years);
    // One room per column taken, so this must follow the last take(); site() indexes rooms_ with
    // the same places as cells_.
    rooms_.resize(cells_.size());
  }

  // The cells of row `r`, read without the GIL.
  api::SiteCells site(std::size_t r) {
    for (std::size_t k = 0; k < characteristics_; ++k) {
      const std::size_t c = characteristic_[k];
      // A column the table lacks gives nullopt, which differs from a column whose cell is empty.
      cells_of_row_[k] =
          c == kNoColumn ? std::nullopt : std::optional(cells_[c].cell(r, rooms_[c]));
    }
    api::GagedCells gaged;
    if (gaged_) {
      for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
        discharge_of_row_[i] = optional_cell(gaged_discharge_[i], r);
        variance_of_row_[i] = optional_cell(gaged_variance_[i], r);
      }
      gaged = {.discharge = discharge_of_row_,
               .variance = variance_of_row_,
               .years = optional_cell(gaged_years_, r)};
    }
    // The spans point into this object's own arrays, which the next call overwrites, so a
    // SiteCells must be used up before the next row is asked for. For the same reason two threads
    // cannot share one object. A missing station column reads as an empty text.
    return {.region = cells_[region_].cell(r, rooms_[region_]),
            .characteristics = std::span(cells_of_row_.data(), characteristics_),
            .station = station_ == kNoColumn ? std::string_view()
                                             : cells_[station_].cell(r, rooms_[station_]),
            .unadjusted = false,
            .gaged = gaged,
            .levels = levels_};
  }

 private:
  // Returns the new column's place in cells_. The array is kept in arrays_ so that its memory
  // stays alive while rows are read without the GIL.
  std::size_t take(const py::function& column_of, std::size_t column) {
    arrays_.push_back(py::array(column_of(column)));
    cells_.emplace_back(arrays_.back(), rows_, made_);
    return cells_.size() - 1;
  }

  std::optional<std::string_view> optional_cell(std::size_t c, std::size_t r) {
    if (c == kNoColumn) return std::nullopt;
    return cells_[c].cell(r, rooms_[c]);
  }

  std::size_t rows_;
  std::size_t characteristics_;
  std::vector<py::array> arrays_;
  // A deque, because appending to it does not move the strings already there, so views of them
  // stay valid as more columns are taken.
  std::deque<std::string> made_;
  std::vector<CellColumn> cells_;
  std::vector<CellRoom> rooms_;
  std::size_t region_ = kNoColumn;
  std::size_t station_ = kNoColumn;
  // Only the first characteristics_ entries are set. The rest are 0, which is a real place in
  // cells_, so loops must stop at characteristics_ and not at the array's end.
  std::array<std::size_t, api::kMostColumns> characteristic_{};
  std::array<std::optional<std::string_view>, api::kMostColumns> cells_of_row_{};
  // Not owned, and null when no further levels were asked; what it points to must outlive this
  // object.
  const api::IntervalLevels* levels_;
  bool gaged_ = false;
  std::array<std::size_t, kReturnPeriodCount> gaged_discharge_{};
  std::array<std::size_t, kReturnPeriodCount> gaged_variance_{};
  std::size_t gaged_years_ = kNoColumn;
  std::array<std::optional<std::string_view>, kReturnPeriodCount> discharge_of_row_{};
  std::array<std::optional<std::string_view>, kReturnPeriodCount> variance_of_row_{};
};

// Reads all it needs from Python first, then estimates row by row without the GIL. A site that
// fails becomes a record like the others, while a failing data file ends the table with an
// exception.
py::dict estimate_table(const DataHandle& data, const py::list& column_names,
                        const py::function& column_of, std::size_t rows, const std::string& layout,
                        const py::object& levels) {
  if (layout != "long" && layout != "wide") {
    throw py::value_error("layout must be \"long\" or \"wide\", not \"" + layout + "\"");
  }
  std::vector<std::string> names;
  std::deque<std::string> made_names;
  for (const py::handle name : column_names)
    names.emplace_back(utf8_text(py::str(name).ptr(), made_names));
  const api::SiteColumns columns = site_columns(std::move(names));
  // Stays in this function until the end, since cells keeps a pointer to the value inside it.
  const std::optional<api::IntervalLevels> prepared = interval_levels(*data.folder, levels);
  SiteCellColumns cells(columns, column_of, rows, prepared ? &*prepared : nullptr);

  TableResults results(layout == "wide", rows, data.folder->is_sample(),
                       prepared ? prepared->percents() : std::span<const double>(),
                       columns.has_gaged_discharge());
  // Declared outside the unlocked block because raising the exception needs the GIL, which is back
  // only once that block has ended.
  std::optional<api::DataFileFailure> data_failure;
  {
    const py::gil_scoped_release unlocked;
    for (std::size_t r = 0; r < rows; ++r) {
      // The first look comes at row 65535 and the next at row 131071, so a shorter table pays
      // nothing for taking the GIL back.
      if (r % kSitesBetweenSignalChecks == kSitesBetweenSignalChecks - 1) {
        // A Ctrl-C stops a long table.
        const py::gil_scoped_acquire locked;
        // The signal's handler has set a Python exception, such as KeyboardInterrupt; it is thrown
        // on and the records made so far are dropped.
        if (PyErr_CheckSignals() != 0) throw py::error_already_set();
      }
      api::SiteAnswer answer = data.folder->estimate(cells.site(r));
      // failed points into answer, so it is handed to name_near_miss in place, before results.add
      // reads the answer.
      if (auto* failed = std::get_if<api::SiteFailure>(&answer)) {
        api::name_near_miss(columns, *failed);
      }
      if (const auto* failed = std::get_if<api::DataFileFailure>(&answer)) {
        data_failure = *failed;
        break;
      }
      results.add(answer);
    }
  }
  if (data_failure) raise_data_file_error(*data_failure);
  return results.take();
}

// Works for any range whose items have a name. The names come from the tables that the records are
// built on, so Python need not keep a second list in step.
template <typename Names>
py::list names_of(const Names& fields) {
  py::list names;
  for (const auto& field : fields)
    names.append(py::str(std::string_view(field.name)));
  return names;
}

}  // namespace

void bind_frame_estimates(py::module_& m, py::class_<DataHandle>& data) {
  data.def("_estimate_table", &estimate_table, py::arg("names"), py::arg("column"), py::arg("rows"),
           py::arg("layout"), py::arg("levels") = py::none(),
           "The work of estimate_frame: the records of the `rows` sites of a table whose "
           "columns are named `names`, the cells of column i being column(i) (a float64, int64 "
           "or object array), in the layout \"long\" or \"wide\" (see TableResults).");
  m.def(
      "_long_fields", [] { return names_of(record::kNumericFields); },
      "The numbers of a long record, in order.");
  m.def(
      "_wide_fields", [] { return names_of(record::wide_fields()); },
      "The numbers of a wide record, in order.");
  // kTrailingFields holds the names themselves and not fields with a name member, so names_of
  // cannot be used here.
  m.def(
      "_trailing_fields",
      [] {
        py::list names;
        for (const std::string_view name : record::kTrailingFields)
          names.append(py::str(name));
        return names;
      },
      "The fields of a record after its numbers.");
  m.def(
      "_column_key",
      [](const py::str& name) {
        // Holds any text that utf8_text has to make, and must live until column_key has read it.
        std::deque<std::string> made;
        return python_text(api::column_key(utf8_text(name.ptr(), made)));
      },
      "A column's name as the sites file's header matches it: without the blanks around it, "
      "A to Z in lower case.");
}

}  // namespace floodfreq::python
