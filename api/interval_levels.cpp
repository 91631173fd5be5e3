// The Student's t distribution behind each region's t values and its t at the
// levels asked; without the Student's t library no level can be given.
#include "api/interval_levels.h"

#include <algorithm>
#include <cmath>
#include <limits>

#ifdef FLOODFREQ_HAVE_STUDENT_T
#include "student_t/student_t.h"
#endif

namespace floodfreq::api {

// The output is cleared first, and on a failure it holds the levels accepted before the one at
// fault. No levels at all is a success with an empty list.
std::optional<LevelFailure> check_levels(std::span<const double> percents,
                                         std::vector<double>& distinct) {
  distinct.clear();
  for (const double percent : percents) {
    // Written as a negation so that NaN, which fails every comparison, is refused as well.
    if (!(percent > 0.0 && percent < 100.0)) return LevelFailure{LevelProblem::OutOfRange, percent};
    // Searching the list instead of sorting it keeps the order first asked: 80, 99, 80 gives 80,
    // 99.
    if (std::find(distinct.begin(), distinct.end(), percent) == distinct.end()) {
      distinct.push_back(percent);
    }
  }
  return std::nullopt;
}

#ifdef FLOODFREQ_HAVE_STUDENT_T

bool interval_levels_available() {
  return true;
}

// The texts must come in the order of kFixedLevels, since each is paired with its level by
// position alone.
RegionLevels fit_region_levels(const std::array<std::string, 4>& texts,
                               std::span<const double> percents) {
  constexpr std::array<double, 4> kFixedLevels = {50, 67, 90, 95};
  RegionLevels levels;
  // Set before the early returns, so that each way of not fitting gives the same result: fits
  // false, NaN degrees of freedom and no t values.
  levels.degrees_of_freedom = std::numeric_limits<double>::quiet_NaN();
  std::array<student_t::LevelValue, 4> values;
  for (std::size_t k = 0; k < values.size(); ++k) {
    const auto written = student_t::written_value(texts[k]);
    if (!written || !(written->value > 0.0)) return levels;
    values[k] = {kFixedLevels[k], *written};
  }
  const student_t::Fit fit = student_t::fit_degrees_of_freedom(values);
  if (!fit.fits) return levels;
  levels.fits = true;
  levels.degrees_of_freedom = fit.degrees_of_freedom;
  for (const double percent : percents)
    levels.t.push_back(static_cast<float>(fit.t_at(percent)));
  return levels;
}

#else

bool interval_levels_available() {
  return false;
}

// Same signature as the other branch, so callers compile unchanged and simply see levels that do
// not fit.
RegionLevels fit_region_levels(const std::array<std::string, 4>&, std::span<const double>) {
  RegionLevels levels;
  levels.degrees_of_freedom = std::numeric_limits<double>::quiet_NaN();
  return levels;
}

#endif

}  // namespace floodfreq::api
