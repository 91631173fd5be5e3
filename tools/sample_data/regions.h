// The sample-data generator's regions: each one's model and its simulated gaged basins.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "estimate/regions.h"
#include "estimate/return_periods.h"

namespace floodfreq::sample_data {

/// Number of return periods of the equations.
inline constexpr std::size_t kPeriods = floodfreq::kReturnPeriods.size();

/// The standard normal deviate of return period `period` (from 0) of the
/// estimate tables.
double normal_deviate(std::size_t period);

/// One basin characteristic of a region: what the region table says of it, and
/// how the simulation draws it. Its value is drawn on the scale of the
/// equations: drainage area (always first) from a triangular distribution over
/// the range, so that mid-sized basins are the most common, the others
/// uniformly, partly following drainage area when `tie_to_area` is above 0.
struct Characteristic {
  std::string_view name;  // its column name, for messages
  double low;             // observed range, in natural units
  double high;
  Transform transform;
  bool explanatory;        // one of the variables of the equations
  double log_sd_effect;    // its coefficient in the region's standard deviation S
  double tie_to_area;      // 0: independent of drainage area; 1: set by it
  double mean_log_effect;  // change of the mean log10 peak per scaled unit
};

/// A region: its flood statistics model and its gaged basins.
struct Region {
  std::string code;       // two characters, as the equations file names it
  double skew;            // region skew of the region table
  double log_sd_base;     // standard deviation of log10 peaks with every scaled value 0
  int basins;             // gaged basins behind the equations
  double mean_log_base;   // mean log10 peak with every scaled value 0
  double mean_log_noise;  // basin-to-basin scatter of the mean log10 peak
  double log_sd_noise;    // and of the standard deviation
  int stations;           // basins also listed in the station-ratio file
  long first_station;     // station numbers are drawn from this range
  long last_station;
  std::vector<Characteristic> characteristics;
};

/// The regions of the region table, in its order (that of the equations file),
/// each with what the simulation adds; empty when the simulation does not
/// describe exactly the table's regions and their characteristics.
std::vector<Region> regions();

/// Value of a characteristic on the scale of the equations.
double scaled(const Characteristic& c, double natural);

}  // namespace floodfreq::sample_data
