// Python values taken into a site request: numbers by name, the station, the region.
#include "python/site_arguments.h"

#include <cmath>

namespace py = pybind11;

namespace floodfreq::python {
namespace {

std::string type_name(const py::handle& value) {
  return py::str(py::type::handle_of(value).attr("__name__"));
}

// A characteristic's value: a number (int, float, a numpy number, anything
// with __float__ but a bool), or nothing for None.
std::optional<double> number_of(const char* name, const py::handle& value) {
  if (value.is_none()) return std::nullopt;
  if (py::isinstance<py::bool_>(value) || py::isinstance<py::str>(value) ||
      py::isinstance<py::bytes>(value) || !py::hasattr(value, "__float__")) {
    throw py::type_error(std::string(name) + " must be a number, not " + type_name(value));
  }
  return py::cast<double>(py::float_(py::reinterpret_borrow<py::object>(value)));
}

}  // namespace

SiteArguments::SiteArguments(const py::object& region, const py::object& drainage_area,
                             const py::object& station, const py::kwargs& characteristics) {
  if (!region.is_none()) {
    if (!py::isinstance<py::str>(region)) {
      throw py::type_error("region must be a str, not " + type_name(region));
    }
    region_ = py::cast<std::string>(region);
  }
  drainage_area_ = number_of("drainage_area", drainage_area);
  names_.reserve(characteristics.size());
  for (const auto item : characteristics) {
    names_.push_back(py::cast<std::string>(item.first));
    const std::optional<double> value = number_of(names_.back().c_str(), item.second);
    // A characteristic given as None is not given.
    if (!value) {
      names_.pop_back();
      continue;
    }
    values_.push_back({{}, *value});
  }
  for (std::size_t k = 0; k < values_.size(); ++k)
    values_[k].name = names_[k];
  if (!station.is_none()) {
    if (py::isinstance<py::bool_>(station) || !py::hasattr(station, "__index__")) {
      throw py::type_error("station must be an int, not " + type_name(station));
    }
    const py::int_ number(station);
    try {
      station_ = py::cast<std::int64_t>(number);
    } catch (const py::cast_error&) {
      station_beyond_64_bits_ = number.attr("__str__")().cast<std::string>();
    }
  }
}

api::SiteRequest SiteArguments::request() const {
  return {.region = region_,
          .drainage_area = drainage_area_,
          .characteristics = values_,
          .station = station_,
          .unadjusted = true};
}

}  // namespace floodfreq::python
