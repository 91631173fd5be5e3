// The arguments of Data.estimate as a site request of the façade.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/site_request.h"

namespace floodfreq::python {

/// A site request with the storage its views point into: made from Python
/// values with the GIL held, read without it.
class SiteArguments {
 public:
  /// The site of `region`, `drainage_area`, `station` and the other
  /// characteristics by name. Raises TypeError for a value that is neither a
  /// number nor None (a region that is no text, a bool, a list...).
  SiteArguments(const pybind11::object& region, const pybind11::object& drainage_area,
                const pybind11::object& station, const pybind11::kwargs& characteristics);

  /// The request; valid while this object lives and is not moved.
  api::SiteRequest request() const;
  /// The station as given when it does not even fit 64 bits (the request then
  /// names none); empty otherwise.
  const std::string& station_beyond_64_bits() const { return station_beyond_64_bits_; }

 private:
  std::string region_;
  std::optional<double> drainage_area_;
  std::vector<std::string> names_;
  std::vector<api::NamedValue> values_;
  std::optional<std::int64_t> station_;
  std::string station_beyond_64_bits_;
};

}  // namespace floodfreq::python
