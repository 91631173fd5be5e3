// The sample-data generator's regions, from the region table and its simulation table.
#include "tools/sample_data/regions.h"

#include <charconv>
#include <cmath>

#include "textio/shortest_text.h"

namespace floodfreq::sample_data {

namespace {

// What the simulation adds to a characteristic of the region table; the range
// the values are drawn over only where the table has none (a characteristic
// whose range is not checked).
struct CharacteristicSimulation {
  double tie_to_area;
  double mean_log_effect;
  double low = 0.0;
  double high = 0.0;
};

// What the simulation adds to a region of the region table: its model of the
// mean log10 peak, the scatter of the basins about the model, and its stations.
struct RegionSimulation {
  const char* code;
  int basins;
  double mean_log_base;
  double mean_log_noise;
  double log_sd_noise;
  int stations;
  long first_station;
  long last_station;
  std::vector<CharacteristicSimulation> characteristics;  // in the order of the table
};

// clang-format off
const std::vector<RegionSimulation> kSimulations = {
  //            log10 peaks   scatter:     station numbers         each characteristic:
  // code basins mean base    mean  sd     count  first    last     tie   mean  (range)
  {"A ",  40,    2.45,        0.17, 0.02,  30,    1594000, 1610000, {{0.0,  0.72},
                                                                     {0.0,  0.45}}},
  {"B ",  50,    2.30,        0.14, 0.01,  30,    1610000, 1640000, {{0.0,  0.80},
                                                                     {0.0, -0.20},
                                                                     {0.85, 0.0,  100.0, 3000.0}}},
  {"PR",  45,    2.15,        0.16, 0.02,  32,    1495000, 1645000, {{0.0,  0.78},
                                                                     {0.0, -0.25}}},
  {"PU",  40,    1.55,        0.19, 0.02,  28,    1580000, 1650000, {{0.0,  0.70},
                                                                     {0.0,  0.55}}},
  {"WC",  42,    1.50,        0.14, 0.02,  34,    1585000, 1661500, {{0.0,  0.72},
                                                                     {0.0,  0.12},
                                                                     {0.0,  0.25}}},
  {"EC",  44,    1.20,        0.16, 0.02,  32,    1483000, 1494000, {{0.0,  0.65},
                                                                     {0.3,  0.60},
                                                                     {0.0, -0.30}}},
};
// clang-format on

// The decimal number a single-precision value of the tables was written as,
// in double precision: the shortest text that reads back as the value, read
// as a double. The simulation computes in double precision from the tables'
// figures, not from their nearest floats.
double as_written(float value) {
  const std::string text = shortest_text(value);
  double written = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), written);
  return written;
}

// The coefficient of characteristic `index` in the standard deviation
// formula, or 0 when S has no term of it.
double deviation_coefficient(const RegionDefinition& definition, int index) {
  for (const DeviationTerm& term : definition.deviation.terms) {
    if (term.characteristic == index) return as_written(term.coefficient);
  }
  return 0.0;
}

const RegionSimulation* find_simulation(const RegionDefinition& definition) {
  for (const RegionSimulation& simulation : kSimulations) {
    if (region_code(simulation.code) == definition.code) return &simulation;
  }
  return nullptr;
}

// Whether the range a characteristic is drawn over is given once: by the table
// when it checks the range, else by the simulation.
bool range_given_once(const floodfreq::Characteristic& c, const CharacteristicSimulation& s) {
  const bool simulation_range = s.low < s.high;
  return c.range_checked != simulation_range;
}

Region simulated_region(const RegionDefinition& definition, const RegionSimulation& simulation) {
  Region region = {.code = std::string(as_text(definition.code)),
                   .skew = as_written(definition.skew),
                   .log_sd_base = as_written(definition.deviation.constant),
                   .basins = simulation.basins,
                   .mean_log_base = simulation.mean_log_base,
                   .mean_log_noise = simulation.mean_log_noise,
                   .log_sd_noise = simulation.log_sd_noise,
                   .stations = simulation.stations,
                   .first_station = simulation.first_station,
                   .last_station = simulation.last_station,
                   .characteristics = {}};
  for (std::size_t i = 0; i < definition.characteristics.size(); ++i) {
    const floodfreq::Characteristic& c = definition.characteristics[i];
    const CharacteristicSimulation& s = simulation.characteristics[i];
    region.characteristics.push_back(
        {.name = c.column,
         .low = c.range_checked ? as_written(c.low) : s.low,
         .high = c.range_checked ? as_written(c.high) : s.high,
         .transform = c.transform,
         .explanatory = c.explanatory,
         .log_sd_effect = deviation_coefficient(definition, static_cast<int>(i)),
         .tie_to_area = s.tie_to_area,
         .mean_log_effect = s.mean_log_effect});
  }
  return region;
}

}  // namespace

double normal_deviate(std::size_t period) {
  return as_written(floodfreq::kReturnPeriods[period].deviate);
}

std::vector<Region> regions() {
  if (kSimulations.size() != floodfreq::kRegions.size()) return {};
  std::vector<Region> regions;
  for (const RegionDefinition& definition : floodfreq::kRegions) {
    const RegionSimulation* simulation = find_simulation(definition);
    if (simulation == nullptr ||
        simulation->characteristics.size() != definition.characteristics.size()) {
      return {};
    }
    for (std::size_t i = 0; i < definition.characteristics.size(); ++i) {
      if (!range_given_once(definition.characteristics[i], simulation->characteristics[i])) {
        return {};
      }
    }
    regions.push_back(simulated_region(definition, *simulation));
  }
  return regions;
}

double scaled(const Characteristic& c, double natural) {
  return c.transform == Transform::Log10 ? std::log10(natural) : std::log10(natural + 1.0);
}

}  // namespace floodfreq::sample_data
