// Writes the synthetic sample data of floodfreq: the regression equations of
// the six regions (mdregdat.txt) and the station-ratio file (velkarratnew.dat).
//
// For each region a set of gaged basins is drawn over the region's range of
// basin characteristics; each basin gets a log-Pearson Type III flood model
// whose mean and standard deviation of log10 annual peaks follow the region's
// model plus basin-to-basin scatter, and a record of 10 to 90 annual peaks is
// simulated from it. The at-site frequency curves of those records (with the
// regional skew) are regressed on the explanatory variables for every return
// period. Some of the basins are also the stations of the station-ratio file,
// whose ratios compare the station's weighted estimate with the equations.
//
// Everything follows from one seed, and numbers are written in fixed formats,
// so the same bytes come out on every run and machine.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tools/sample_data/distributions.h"
#include "tools/sample_data/least_squares.h"
#include "tools/sample_data/random.h"
#include "tools/sample_data/regions.h"

namespace floodfreq::sample_data {
namespace {

constexpr std::uint64_t kSeed = 0x5EED'F100'D0A7'A001ull;
// Probabilities of the t values: the 50, 67, 90 and 95 percent two-sided intervals.
constexpr std::array<double, 4> kIntervalProbabilities = {0.75, 0.835, 0.95, 0.975};
// The program flags a prediction beyond the observed data when its leverage
// exceeds a limit; this is the smallest limit it uses.
constexpr double kSmallestLeverageLimit = 0.0034;
// The program looks at no more than this many stations of the ratio file.
constexpr std::size_t kStationsRead = 167;
constexpr int kShortestRecord = 10;
constexpr int kLongestRecord = 90;
constexpr double kSmallestLogSd = 0.05;
// Station ratios are limited smoothly to 1 ± this band.
constexpr double kRatioBand = 0.10;

struct Basin {
  Vector scaled;      // characteristics on the scale of the equations
  double area = 0.0;  // drainage area, square miles, to two decimals
  int record_years = 0;
  double mean_log = 0.0;  // at-site mean and standard deviation of log10 peaks
  double sd_log = 0.0;
};

struct RegionModel {
  std::vector<Basin> basins;
  std::array<double, 4> t_values{};
  std::array<Fit, kPeriods> fits;
};

struct Station {
  long number = 0;
  std::string code;
  double area = 0.0;
  std::array<double, kPeriods> ratio{};
  std::array<double, kPeriods> years{};
};

double lower_scaled(const Characteristic& c) {
  return scaled(c, c.low);
}
double upper_scaled(const Characteristic& c) {
  return scaled(c, c.high);
}

std::size_t explanatory_count(const Region& region) {
  return static_cast<std::size_t>(
      std::count_if(region.characteristics.begin(), region.characteristics.end(),
                    [](const Characteristic& c) { return c.explanatory; }));
}

// x0 = (1, then the explanatory characteristics in table order).
Vector explanatory_vector(const Region& region, const Vector& values) {
  Vector x0 = {1.0};
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (region.characteristics[i].explanatory) x0.push_back(values[i]);
  }
  return x0;
}

double mean_log_model(const Region& region, const Vector& values) {
  double mean = region.mean_log_base;
  for (std::size_t i = 0; i < values.size(); ++i) {
    mean += region.characteristics[i].mean_log_effect * values[i];
  }
  return mean;
}

double log_sd_model(const Region& region, const Vector& values) {
  double sd = region.log_sd_base;
  for (std::size_t i = 0; i < values.size(); ++i) {
    sd += region.characteristics[i].log_sd_effect * values[i];
  }
  return sd;
}

// The middle of every characteristic's range, on the scale of the equations.
Vector middle_of_ranges(const Region& region) {
  Vector values;
  for (const Characteristic& c : region.characteristics) {
    values.push_back(0.5 * (lower_scaled(c) + upper_scaled(c)));
  }
  return values;
}

// Drainage area rounded to hundredths of a square mile, kept within its range.
double rounded_area(const Characteristic& c, double log_area) {
  const double area = std::round(std::pow(10.0, log_area) * 100.0) / 100.0;
  return std::clamp(area, c.low, c.high);
}

void draw_characteristics(const Region& region, Random& random, Basin& basin) {
  const Characteristic& area = region.characteristics.front();
  const double area_position = 0.5 * (random.uniform() + random.uniform());
  basin.area = rounded_area(
      area, lower_scaled(area) + (upper_scaled(area) - lower_scaled(area)) * area_position);
  basin.scaled = {std::log10(basin.area)};
  for (std::size_t i = 1; i < region.characteristics.size(); ++i) {
    const Characteristic& c = region.characteristics[i];
    const double position =
        c.tie_to_area * area_position + (1.0 - c.tie_to_area) * random.uniform();
    basin.scaled.push_back(lower_scaled(c) + (upper_scaled(c) - lower_scaled(c)) * position);
  }
}

// Draws the basin's own flood model and a record of annual peaks from it, and
// keeps the record's mean and standard deviation of log10 peaks.
void simulate_record(const Region& region, Random& random, Basin& basin) {
  const double mean =
      mean_log_model(region, basin.scaled) + region.mean_log_noise * random.normal();
  const double sd = std::max(
      kSmallestLogSd, log_sd_model(region, basin.scaled) + region.log_sd_noise * random.normal());
  basin.record_years = static_cast<int>(random.whole(kShortestRecord, kLongestRecord));
  Vector peaks;
  for (int year = 0; year < basin.record_years; ++year) {
    peaks.push_back(mean + sd * frequency_factor(random.normal(), region.skew));
  }
  double sum = 0.0;
  for (double peak : peaks)
    sum += peak;
  basin.mean_log = sum / basin.record_years;
  double squares = 0.0;
  for (double peak : peaks)
    squares += (peak - basin.mean_log) * (peak - basin.mean_log);
  basin.sd_log = std::sqrt(squares / (basin.record_years - 1));
}

double at_site_log_quantile(const Region& region, const Basin& basin, std::size_t period) {
  return basin.mean_log + frequency_factor(normal_deviate(period), region.skew) * basin.sd_log;
}

double dot(const Vector& a, const Vector& b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i)
    sum += a[i] * b[i];
  return sum;
}

// Simulates the region's basins and fits its equations; false if the design
// matrix is singular.
bool build_region(const Region& region, Random& random, RegionModel& model) {
  Matrix design;
  for (int i = 0; i < region.basins; ++i) {
    Basin basin;
    draw_characteristics(region, random, basin);
    simulate_record(region, random, basin);
    design.push_back(explanatory_vector(region, basin.scaled));
    model.basins.push_back(basin);
  }
  const Matrix xtx_inverse = inverse_positive_definite(cross_product(design));
  if (xtx_inverse.empty()) return false;
  for (std::size_t t = 0; t < kPeriods; ++t) {
    Vector y;
    for (const Basin& basin : model.basins)
      y.push_back(at_site_log_quantile(region, basin, t));
    model.fits[t] = least_squares(design, y, xtx_inverse);
  }
  const int df = region.basins - static_cast<int>(explanatory_count(region)) - 1;
  for (std::size_t k = 0; k < kIntervalProbabilities.size(); ++k) {
    model.t_values[k] = student_t_quantile(kIntervalProbabilities[k], df);
  }
  return true;
}

// ---------------------------------------------------------------- checks --
// Each returns an empty text when the data are sound, else what is wrong.

std::string check_t_quantiles() {
  struct Known {
    double p;
    int df;
    double t;
  };
  constexpr Known table[] = {{0.975, 30, 2.0423}, {0.95, 10, 1.8125},   {0.75, 5, 0.7267},
                             {0.975, 1, 12.7062}, {0.975, 120, 1.9799}, {0.75, 1, 1.0}};
  for (const Known& known : table) {
    if (std::fabs(student_t_quantile(known.p, known.df) - known.t) > 6e-5) {
      return "Student t quantile off the table at p = " + std::to_string(known.p);
    }
  }
  return {};
}

// The corners of the box spanned by the ranges of the characteristics.
std::vector<Vector> corners_of_ranges(const Region& region) {
  std::vector<Vector> corners = {{}};
  for (const Characteristic& c : region.characteristics) {
    std::vector<Vector> extended;
    for (const Vector& corner : corners) {
      for (double value : {lower_scaled(c), upper_scaled(c)}) {
        extended.push_back(corner);
        extended.back().push_back(value);
      }
    }
    corners = extended;
  }
  return corners;
}

// Discharges rise with return period over the whole range (the equations are
// linear in x0, so the corners of the range decide), and every coefficient has
// the sign of the region's model: drainage area always positive.
std::string check_equations(const Region& region, const RegionModel& model) {
  for (const Vector& corner : corners_of_ranges(region)) {
    const Vector x0 = explanatory_vector(region, corner);
    for (std::size_t t = 1; t < kPeriods; ++t) {
      if (!(dot(model.fits[t].coefficients, x0) > dot(model.fits[t - 1].coefficients, x0))) {
        return "discharge does not rise with return period at a corner of the range";
      }
    }
  }
  std::size_t column = 1;
  for (const Characteristic& c : region.characteristics) {
    if (!c.explanatory) continue;
    for (const Fit& fit : model.fits) {
      if (!(fit.coefficients[column] * c.mean_log_effect > 0.0)) {
        return "coefficient of " + std::string(c.name) + " has the wrong sign";
      }
    }
    ++column;
  }
  return {};
}

// A site in the middle of the ranges lies within the data by the leverage
// test, one at either end of the drainage-area range does not.
std::string check_leverage(const Region& region, const RegionModel& model) {
  const Vector middle = middle_of_ranges(region);
  Vector smallest = middle;
  Vector largest = middle;
  smallest[0] = lower_scaled(region.characteristics[0]);
  largest[0] = upper_scaled(region.characteristics[0]);
  for (const Fit& fit : model.fits) {
    const auto leverage = [&](const Vector& values) {
      return quadratic_form(explanatory_vector(region, values), fit.covariance);
    };
    if (!(leverage(middle) < kSmallestLeverageLimit)) return "middle site flagged by leverage";
    if (!(leverage(smallest) > kSmallestLeverageLimit) ||
        !(leverage(largest) > kSmallestLeverageLimit)) {
      return "site at the end of the drainage-area range not flagged by leverage";
    }
  }
  return {};
}

// A few stations of every region letter are among those the program reads.
std::string check_findable(const std::vector<Region>& regions,
                           const std::vector<Station>& stations) {
  for (const Region& region : regions) {
    std::size_t found = 0;
    for (std::size_t i = 0; i < std::min(kStationsRead, stations.size()); ++i) {
      if (stations[i].code[0] == region.code[0]) ++found;
    }
    if (found < 3) return "too few findable stations of region " + region.code;
  }
  return {};
}

// -------------------------------------------------------------- stations --

// Limits a station ratio to the believable band without a kink, so that it
// still varies smoothly over the return periods.
double limited_ratio(double ratio) {
  return 1.0 + kRatioBand * std::tanh((ratio - 1.0) / kRatioBand);
}

// The station's estimates: at-site, from the regression, and weighted. The
// regression counts as E years of record, the record length whose at-site
// mean log would be as precise as the regression's prediction:
// E = S² / (σ² + h), with S from the region's model.
Station make_station(const Region& region, const RegionModel& model, const Basin& basin) {
  Station station;
  station.code = region.code;
  station.area = basin.area;
  const Vector x0 = explanatory_vector(region, basin.scaled);
  const double sd = log_sd_model(region, basin.scaled);
  for (std::size_t t = 0; t < kPeriods; ++t) {
    const Fit& fit = model.fits[t];
    const double regression = dot(fit.coefficients, x0);
    const double prediction_variance = fit.sigma * fit.sigma + quadratic_form(x0, fit.covariance);
    const double regression_years = sd * sd / prediction_variance;
    const double weighted = (basin.record_years * at_site_log_quantile(region, basin, t) +
                             regression_years * regression) /
                            (basin.record_years + regression_years);
    station.ratio[t] = limited_ratio(weighted / regression);
    station.years[t] = basin.record_years + regression_years;
  }
  return station;
}

// Draws an unused station number (a multiple of 10) within the region's range.
long draw_station_number(const Region& region, Random& random, std::set<long>& used) {
  for (;;) {
    const long number = region.first_station +
                        10 * random.whole(0, (region.last_station - region.first_station) / 10);
    if (used.insert(number).second) return number;
  }
}

// --------------------------------------------------------------- writing --

std::string formatted(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

template <typename Values>
std::string joined(const char* format, const Values& values) {
  std::string line;
  for (double value : values) {
    if (!line.empty()) line += ' ';
    line += formatted(format, value);
  }
  return line + '\n';
}

std::string equations_section(const Region& region, const RegionModel& model) {
  const std::size_t p = explanatory_count(region);
  char header[16];
  std::snprintf(header, sizeof header, "%s %2d\n", region.code.c_str(),
                static_cast<int>(2 + kPeriods + kPeriods * (p + 1)));
  std::string text = header;
  text += joined("%.6f", model.t_values);
  Vector sigmas;
  for (const Fit& fit : model.fits)
    sigmas.push_back(fit.sigma);
  text += joined("%.6f", sigmas);
  for (const Fit& fit : model.fits)
    text += joined("%.6E", fit.coefficients);
  for (const Fit& fit : model.fits) {
    for (const Vector& row : fit.covariance)
      text += joined("%.6E", row);
  }
  return text;
}

std::string station_line(const Station& station) {
  char head[48];
  std::snprintf(head, sizeof head, "'%s' %08ld %.2f", station.code.c_str(), station.number,
                station.area);
  std::string line = head;
  for (std::size_t t = 0; t < kPeriods; ++t) {
    line += formatted(" %.4f", station.ratio[t]);
    line += formatted(" %.1f", station.years[t]);
  }
  return line + '\n';
}

bool write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

int fail(const std::string& what) {
  std::fprintf(stderr, "floodfreq-sample-data: %s\n", what.c_str());
  return 1;
}

int run(const std::filesystem::path& folder) {
  if (std::string problem = check_t_quantiles(); !problem.empty()) return fail(problem);
  Random seeds(kSeed);
  Random station_numbers(seeds.next());
  std::set<long> used_numbers;
  std::string equations;
  std::vector<Station> stations;
  const std::vector<Region> simulated = regions();
  if (simulated.empty()) {
    return fail("the simulation does not describe the regions of the region table");
  }
  for (const Region& region : simulated) {
    Random random(seeds.next());
    RegionModel model;
    if (!build_region(region, random, model)) {
      return fail("singular design in region " + region.code);
    }
    for (const std::string& problem :
         {check_equations(region, model), check_leverage(region, model)}) {
      if (!problem.empty()) return fail("region " + region.code + ": " + problem);
    }
    equations += equations_section(region, model);
    for (int i = 0; i < region.stations; ++i) {
      Station station = make_station(region, model, model.basins[static_cast<std::size_t>(i)]);
      station.number = draw_station_number(region, station_numbers, used_numbers);
      stations.push_back(station);
    }
  }
  std::sort(stations.begin(), stations.end(),
            [](const Station& a, const Station& b) { return a.number < b.number; });
  if (std::string problem = check_findable(simulated, stations); !problem.empty())
    return fail(problem);
  std::string ratios;
  for (const Station& station : stations)
    ratios += station_line(station);

  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!write_file(folder / "mdregdat.txt", equations) ||
      !write_file(folder / "velkarratnew.dat", ratios)) {
    return fail("cannot write into " + folder.string());
  }
  return 0;
}

}  // namespace
}  // namespace floodfreq::sample_data

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: floodfreq-sample-data OUTDIR\n");
    return 2;
  }
  return floodfreq::sample_data::run(argv[1]);
}
