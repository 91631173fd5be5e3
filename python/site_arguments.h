// The arguments of Data.estimate as a site request of the façade.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/data_folder.h"
#include "api/site_request.h"

namespace floodfreq::python {

/// A site request with the storage its views point into: made from Python
/// values with the GIL held, read without it.
class SiteArguments {
 public:
  /// The site of `region` (a code, a region cell's shares, or a mapping of
  /// codes to shares), `drainage_area`, `station`, the gaged estimates
  /// (`gaged` and `gaged_var`: mappings of return periods to values;
  /// `gaged_years` a number; each None when not given) and the other
  /// characteristics by name. Raises TypeError for a value of the wrong type
  /// (a region that is no text nor mapping, a bool, a list...).
  SiteArguments(const pybind11::object& region, const pybind11::object& drainage_area,
                const pybind11::object& station, const pybind11::object& gaged,
                const pybind11::object& gaged_years, const pybind11::object& gaged_var,
                const pybind11::kwargs& characteristics);

  /// The request; valid while this object lives and is not moved.
  api::SiteRequest request() const;
  /// The station as given when it does not even fit 64 bits (the request then
  /// names none); empty otherwise.
  const std::string& station_beyond_64_bits() const { return station_beyond_64_bits_; }

 private:
  std::string region_;
  // The shares of a basin across regions given as a mapping; their codes in
  // share_codes_.
  std::vector<std::string> share_codes_;
  std::vector<api::RegionShareValue> shares_;
  std::vector<api::PeriodValue> gaged_discharge_;
  std::vector<api::PeriodValue> gaged_variance_;
  std::optional<double> gaged_years_;
  std::optional<double> drainage_area_;
  std::vector<std::string> names_;
  std::vector<api::NamedValue> values_;
  std::optional<std::int64_t> station_;
  std::string station_beyond_64_bits_;
};

/// The intervals at the further `levels` (an iterable of two-sided levels in
/// percent, or None for none), prepared for `folder`'s regions; none when
/// none are asked. Raises TypeError for levels that are not numbers,
/// ValueError for one not between 0 and 100, floodfreq.Error when the build
/// has no Student's t library.
std::optional<api::IntervalLevels> interval_levels(const api::DataFolder& folder,
                                                   const pybind11::object& levels);

}  // namespace floodfreq::python
