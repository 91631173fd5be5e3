// The return periods, the regions and the version, from the engine's tables.
#include "python/tables.h"

#include <array>

#include "estimate/regions.h"
#include "estimate/return_periods.h"
#include "python/record_types.h"
#include "version/version.h"

namespace py = pybind11;

namespace floodfreq::python {
namespace {

// bind_tables fills a Characteristic by position, so the order here must match the arguments of
// its call.
constexpr std::array<FieldDoc, 6> kCharacteristicFields = {{
    {"name",
     "Its name as a keyword of Data.estimate and a column of a sites frame "
     "(\"drainage_area\", \"land_slope\")."},
    {"label", "Words for it (\"drainage area\")."},
    {"unit", "Its unit's symbol (\"sq. mi.\", \"ft/ft\", \"ft\", \"%\")."},
    {"unit_words", "Its unit in words (\"square miles\", \"percent\")."},
    {"low",
     "The least value among the basins behind the region's equations; None when "
     "the region does not check its range."},
    {"high",
     "The greatest value among the basins behind the region's equations; None "
     "when the region does not check its range."},
}};

// Filled by position as well: code, name, then the tuple of characteristics.
constexpr std::array<FieldDoc, 3> kRegionFields = {{
    {"code", "The region's code (\"A\", \"PR\"), as Data.estimate's region."},
    {"name", "The region's name (\"Piedmont (Rural)\")."},
    {"characteristics",
     "The characteristics its sites give, in the order asked (a tuple "
     "of Characteristic; the drainage area first)."},
}};

// The region's name as its menu line gives it, after the code and "= ".
std::string_view region_name(const RegionDefinition& region) {
  std::string_view line = region.menu_line;
  const std::size_t equals = line.find("= ");
  // For a line "A = Name" the "= " is found at 2 and the name starts at 4. A line without "= "
  // falls back to the definition's own name. The view points into the region's text, so nothing is
  // copied.
  return equals == std::string_view::npos ? region.name : line.substr(equals + 2);
}

// Both branches are made py::object because a conditional needs one common type. An unchecked
// range gives None, whatever number the table holds.
py::object bound(bool checked, float value) {
  return checked ? py::object(py::float_(as_written(value))) : py::object(py::none());
}

}  // namespace

void bind_tables(py::module_& m) {
  m.attr("__version__") = kVersion;

  py::tuple periods(kReturnPeriods.size());
  // The years are single precision, so as_written keeps them printing as short as they were
  // written.
  for (std::size_t i = 0; i < kReturnPeriods.size(); ++i)
    periods[i] = as_written(kReturnPeriods[i].years);
  m.attr("RETURN_PERIODS") = periods;

  // Both types must exist before the loop over the regions, which calls them to make its records.
  const py::object characteristic_type =
      add_record_type(m, "Characteristic", "A watershed characteristic that a region's sites give.",
                      kCharacteristicFields);
  const py::object region_type =
      add_record_type(m, "Region", "A region of the regression equations.", kRegionFields);

  py::list regions;
  for (const RegionDefinition& region : kRegions) {
    py::list characteristics;
    for (const Characteristic& c : region.asked()) {
      characteristics.append(characteristic_type(c.column, c.label, c.unit.symbol, c.unit.words,
                                                 bound(c.range_checked, c.low),
                                                 bound(c.range_checked, c.high)));
    }
    regions.append(region_type(code_text(region), region_name(region), py::tuple(characteristics)));
  }
  // The table is built once, when the module is imported. The lambda's copy is a counted reference
  // that keeps it alive, so each call of regions() returns the same tuple; being immutable, it can
  // be shared by callers.
  const py::tuple table(regions);
  m.def(
      "regions", [table]() { return table; },
      "The regions of the equations, in the order of the console's menu: a tuple of Region "
      "(code, name, characteristics with their names, units and observed ranges).");
}

}  // namespace floodfreq::python
