// Python values taken into a site request: numbers by name, the station, the
// region or the shares of a basin's regions, the gaged estimates.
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
  // A bool is an int to Python and has __float__, so it is refused by name; True would otherwise
  // pass as 1.0.
  if (py::isinstance<py::bool_>(value) || py::isinstance<py::str>(value) ||
      py::isinstance<py::bytes>(value) || !py::hasattr(value, "__float__")) {
    throw py::type_error(std::string(name) + " must be a number, not " + type_name(value));
  }
  // Conversion runs the value's own __float__, so an exception raised there reaches the caller
  // unchanged.
  return py::cast<double>(py::float_(py::reinterpret_borrow<py::object>(value)));
}

// The values of a mapping of return periods (years) to numbers, named
// `name` in errors; none for None.
std::vector<api::PeriodValue> period_values(const char* name, const py::object& values) {
  std::vector<api::PeriodValue> out;
  if (values.is_none()) return out;
  if (!py::isinstance<py::dict>(values) && !py::hasattr(values, "items")) {
    throw py::type_error(std::string(name) +
                         " must be a mapping of return periods to numbers, not " +
                         type_name(values));
  }
  for (const py::handle item : values.attr("items")()) {
    const py::tuple pair = py::reinterpret_borrow<py::tuple>(item);
    // The names make errors point at the entry: for `gaged`, a text given for the period 100 is
    // reported as "gaged[100] must be a number, not str".
    const std::string key_name = std::string(name) + "'s return period";
    const std::optional<double> period = number_of(key_name.c_str(), pair[0]);
    // number_of gives nothing for None. That is allowed for a value, which is then skipped, but a
    // value without its period has no meaning.
    if (!period) throw py::type_error(key_name + " must be a number, not None");
    const std::string value_name =
        std::string(name) + "[" + py::str(pair[0]).cast<std::string>() + "]";
    // A period given None is not given, as a characteristic given None.
    if (const std::optional<double> value = number_of(value_name.c_str(), pair[1]))
      out.push_back({*period, *value});
  }
  return out;
}

}  // namespace

SiteArguments::SiteArguments(const py::object& region, const py::object& drainage_area,
                             const py::object& station, const py::object& gaged,
                             const py::object& gaged_years, const py::object& gaged_var,
                             const py::kwargs& characteristics) {
  // A str fills only region_, a mapping only share_codes_ and shares_, and None leaves them all
  // empty, so a request never has both a code and shares.
  if (py::isinstance<py::str>(region)) {
    region_ = py::cast<std::string>(region);
  } else if (!region.is_none()) {
    if (!py::isinstance<py::dict>(region) && !py::hasattr(region, "items")) {
      throw py::type_error("region must be a str or a mapping of region codes to shares, not " +
                           type_name(region));
    }
    for (const py::handle item : region.attr("items")()) {
      const py::tuple pair = py::reinterpret_borrow<py::tuple>(item);
      if (!py::isinstance<py::str>(pair[0])) {
        throw py::type_error("a region code must be a str, not " + type_name(pair[0]));
      }
      share_codes_.push_back(py::cast<std::string>(pair[0]));
      const std::string name = "the share of " + share_codes_.back();
      const std::optional<double> share = number_of(name.c_str(), pair[1]);
      if (!share) throw py::type_error(name + " must be a number, not None");
      // The region stays empty for now. share_codes_ may still grow and move its strings, which
      // would leave a view taken here dangling.
      shares_.push_back({{}, *share});
    }
    // All codes are in place and share_codes_ no longer changes, so the views can be set. Entry k
    // of both vectors comes from the same item of the mapping.
    for (std::size_t k = 0; k < shares_.size(); ++k)
      shares_[k].region = share_codes_[k];
  }
  gaged_discharge_ = period_values("gaged", gaged);
  gaged_variance_ = period_values("gaged_var", gaged_var);
  gaged_years_ = number_of("gaged_years", gaged_years);
  drainage_area_ = number_of("drainage_area", drainage_area);
  names_.reserve(characteristics.size());
  for (const auto item : characteristics) {
    // The name is stored before its value is read, so that number_of can use it in its error text.
    names_.push_back(py::cast<std::string>(item.first));
    const std::optional<double> value = number_of(names_.back().c_str(), item.second);
    // A characteristic given as None is not given.
    if (!value) {
      // Taking the name back keeps names_[k] and values_[k] about the same characteristic; the
      // loop that sets the views after this one relies on it.
      names_.pop_back();
      continue;
    }
    values_.push_back({{}, *value});
  }
  for (std::size_t k = 0; k < values_.size(); ++k)
    values_[k].name = names_[k];
  if (!station.is_none()) {
    // __index__ admits Python and numpy integers but not floats, so 2.0 is refused rather than
    // truncated. A bool has __index__ too and is refused by name.
    if (py::isinstance<py::bool_>(station) || !py::hasattr(station, "__index__")) {
      throw py::type_error("station must be an int, not " + type_name(station));
    }
    const py::int_ number(station);
    try {
      station_ = py::cast<std::int64_t>(number);
    } catch (const py::cast_error&) {
      // A number such as 9223372036854775808 (2 to the 63rd) is one too many for int64. It is kept
      // as text instead of raising here, so that the caller can still report the station as it was
      // given.
      station_beyond_64_bits_ = number.attr("__str__")().cast<std::string>();
    }
  }
}

api::SiteRequest SiteArguments::request() const {
  return {
      .region = region_,
      .shares = shares_,
      .drainage_area = drainage_area_,
      .characteristics = values_,
      .station = station_,
      .unadjusted = true,
      .gaged = {.discharge = gaged_discharge_, .variance = gaged_variance_, .years = gaged_years_}};
}

// Reads the levels into plain doubles first, then has the folder prepare them all at once. None
// and an empty iterable both return before the folder is asked.
std::optional<api::IntervalLevels> interval_levels(const api::DataFolder& folder,
                                                   const py::object& levels) {
  if (levels.is_none()) return std::nullopt;
  // Texts are iterable as well, so they are refused before the loop: b"90" would otherwise be read
  // as the levels 57 and 48, its byte values.
  if (py::isinstance<py::str>(levels) || py::isinstance<py::bytes>(levels) ||
      !py::hasattr(levels, "__iter__")) {
    throw py::type_error("levels must be a sequence of percents, not " + type_name(levels));
  }
  std::vector<double> percents;
  for (const py::handle level : levels) {
    const std::optional<double> percent = number_of("a level", level);
    if (!percent) throw py::type_error("a level must be a number, not None");
    percents.push_back(*percent);
  }
  if (percents.empty()) return std::nullopt;
  auto prepared = folder.interval_levels(percents);
  if (const auto* failed = std::get_if<api::LevelFailure>(&prepared)) {
    if (failed->problem == api::LevelProblem::Unavailable) {
      // The exception type is looked up in the module when it is needed. PyErr_SetString sets it
      // as the current Python error, which error_already_set then picks up and carries through
      // C++.
      const py::object error = py::module_::import("floodfreq._floodfreq").attr("Error");
      PyErr_SetString(error.ptr(),
                      "intervals at other levels need the Student's t library, which this build "
                      "was made without (install libboost-math-dev and build again)");
      throw py::error_already_set();
    }
    throw py::value_error("a level must be a percent between 0 and 100, not " +
                          py::str(py::float_(failed->value)).cast<std::string>());
  }
  return std::move(std::get<api::IntervalLevels>(prepared));
}

}  // namespace floodfreq::python
