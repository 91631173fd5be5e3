// Prediction intervals at levels beyond the four fixed ones: the Student's t
// distribution each region's t values stand for, and its t at each level.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "estimate/regions.h"

namespace floodfreq::api {

/// Whether this build can give intervals at other levels (it was built with
/// the Student's t library, on Boost.Math).
bool interval_levels_available();

/// Why intervals at the levels asked cannot be given at all.
enum class LevelProblem : std::uint8_t {
  /// This build has no Student's t library (see interval_levels_available).
  Unavailable,
  /// A level is not strictly between 0 and 100 percent (`value`).
  OutOfRange,
};

/// Levels that cannot be given, and the level at fault.
struct LevelFailure {
  LevelProblem problem = LevelProblem::Unavailable;
  double value = 0.0;
};

/// The t values of the Student's t distribution that one region's four t
/// values (50, 67, 90 and 95 percent) stand for, at each level asked.
struct RegionLevels {
  /// Whether one number of degrees of freedom reproduces all four t values
  /// to the precision the data file writes them with.
  bool fits = false;
  /// That number; NaN when they do not fit.
  double degrees_of_freedom = 0.0;
  /// The two-sided t at each level, in the order of IntervalLevels::percents;
  /// empty when they do not fit.
  std::vector<float> t;
};

/// Intervals at levels beyond the four fixed ones, prepared once by a
/// DataFolder for its regions (DataFolder::interval_levels), for the sites it
/// estimates. Const and safe to share between threads.
class IntervalLevels {
 public:
  IntervalLevels() = default;
  IntervalLevels(std::vector<double> percents, std::array<RegionLevels, kRegions.size()> regions)
      : percents_(std::move(percents)), regions_(std::move(regions)) {}

  /// The levels, in percent, each once, in the order first asked.
  std::span<const double> percents() const { return percents_; }
  /// What the t values of `region` stand for.
  const RegionLevels& region(const RegionDefinition& region) const {
    return regions_[region_index(region)];
  }

 private:
  std::vector<double> percents_;
  std::array<RegionLevels, kRegions.size()> regions_{};
};

/// The levels of `percents` each once, in the order first asked; a level
/// not strictly between 0 and 100 (or not a number) is OutOfRange.
std::optional<LevelFailure> check_levels(std::span<const double> percents,
                                         std::vector<double>& distinct);

/// What the written t values `texts` (50, 67, 90 and 95 percent, each as the
/// data file writes it) stand for, at each of `percents`; does not fit when
/// a text is not a positive number or the library is not built.
RegionLevels fit_region_levels(const std::array<std::string, 4>& texts,
                               std::span<const double> percents);

}  // namespace floodfreq::api
