#pragma once

#include <array>
#include <span>
#include <vector>

namespace floodfreq::sample_data {

/// Return periods (years) of the equations, with their standard normal deviates.
inline constexpr std::array<double, 11> kReturnPeriods = {1.25, 1.5, 1.75, 2,   5,  10,
                                                          25,   50,  100,  200, 500};
inline constexpr std::array<double, 11> kNormalDeviates = {-0.84163, -0.43224, -0.17733, 0.0,
                                                           0.84162,  1.28155,  1.75069,  2.05375,
                                                           2.32635,  2.57583,  2.87816};

/// How a basin characteristic enters the equations.
enum class Scale { Log, LogPlusOne };  // log10(v) or log10(v + 1)

/// One basin characteristic of a region. Its value is drawn on the scale of the
/// equations: drainage area (always first) from a triangular distribution over
/// the range, so that mid-sized basins are the most common, the others
/// uniformly, partly following drainage area when `tie_to_area` is above 0.
struct Characteristic {
  const char* name;
  double low;  // observed range, in natural units
  double high;
  Scale scale;
  bool explanatory;        // one of the variables of the equations
  double tie_to_area;      // 0: independent of drainage area; 1: set by it
  double mean_log_effect;  // change of the mean log10 peak per scaled unit
  double log_sd_effect;    // change of the standard deviation of log10 peaks
};

/// A region: its flood statistics model and its gaged basins.
struct Region {
  const char* code;  // two characters, as the equations file names it
  double skew;
  int basins;             // gaged basins behind the equations
  double mean_log_base;   // mean log10 peak with every scaled value 0
  double log_sd_base;     // standard deviation of log10 peaks likewise
  double mean_log_noise;  // basin-to-basin scatter of the mean log10 peak
  double log_sd_noise;    // and of the standard deviation
  int stations;           // basins also listed in the station-ratio file
  long first_station;     // station numbers are drawn from this range
  long last_station;
  std::vector<Characteristic> characteristics;
};

/// The six regions in the order of the equations file.
std::span<const Region> regions();

/// Value of a characteristic on the scale of the equations.
double scaled(const Characteristic& c, double natural);

}  // namespace floodfreq::sample_data
