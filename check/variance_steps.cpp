// The model standard errors and the coefficients' variances of a region, each
// against the same value at the return periods beside it.
#include "check/variance_steps.h"

#include <charconv>
#include <cmath>
#include <string>

#include "check/model_checks.h"
#include "check/wording.h"
#include "textio/listing.h"

namespace floodfreq::check {
namespace {

// Whether `ratio`, a value over its neighbour's, is a jump: beyond the largest
// step either way.
bool beyond_step(double ratio) {
  return ratio > kLargestVarianceStep || ratio < 1.0 / kLargestVarianceStep;
}

// A number in three significant digits.
std::string three_digits(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 3);
  return std::string(text, result.ptr);
}

// "0.2171305, is 9.96 times that of the 1.5-year return period": value `at`
// of `values` against each neighbour.
std::string against_neighbours(std::span<const double> values, std::size_t at) {
  std::vector<std::string> parts;
  for (const std::size_t other : {at - 1, at + 1}) {
    if (other >= values.size()) continue;  // at - 1 wraps round at the first
    parts.push_back(three_digits(values[at] / values[other]) + " times that of " +
                    period_text(static_cast<int>(other)));
  }
  return value_text(static_cast<float>(values[at])) + ", is " + listing(parts, " and ");
}

constexpr const char* kLikelyMistyped =
    ": it changes little from one return period to the next, and an exponent or a decimal "
    "point is likely mistyped";

}  // namespace

std::vector<std::size_t> variance_jumps(std::span<const double> values) {
  std::vector<std::size_t> jumps;
  for (const double value : values) {
    if (!std::isfinite(value) || !(value > 0.0)) return jumps;
  }
  const std::size_t n = values.size();
  if (n < 3) return jumps;
  for (std::size_t j = 0; j < n; ++j) {
    bool jumps_here = false;
    if (j == 0 || j == n - 1) {
      // At an end: beyond the step from its neighbour, which steps smoothly on.
      const std::size_t next = j == 0 ? 1 : n - 2;
      const std::size_t on = j == 0 ? 2 : n - 3;
      jumps_here = beyond_step(values[j] / values[next]) && !beyond_step(values[next] / values[on]);
    } else {
      const double before = values[j] / values[j - 1];
      const double after = values[j] / values[j + 1];
      jumps_here = beyond_step(before) && beyond_step(after) && (before > 1.0) == (after > 1.0);
    }
    if (jumps_here) jumps.push_back(j);
  }
  return jumps;
}

void check_variance_steps(const RegionDefinition& region, const RegionModel& model,
                          const VariancePlaces& places, FileFindings& findings) {
  const std::string name(floodfreq::code_text(region));
  std::array<double, kReturnPeriodCount> values{};
  // A standard error whose square is not a positive number has a finding of
  // its own: the jumps are looked for only when every square is one.
  for (std::size_t j = 0; j < kReturnPeriodCount; ++j) {
    const float error = places.written_standard_errors[j];
    const float variance = error * error;
    values[j] = std::isfinite(variance) && variance > 0.0f ? static_cast<double>(error) : 0.0;
  }
  for (const std::size_t j : variance_jumps(values)) {
    findings.warning(place_of(places.standard_errors[j]), "variance-jump",
                     "the model standard error of " + period_text(static_cast<int>(j)) +
                         " of region " + name + ", " + against_neighbours(values, j) +
                         kLikelyMistyped);
  }
  for (int k = 0; k <= region.p; ++k) {
    const auto index = static_cast<std::size_t>(k + k * kMostCoefficients);
    for (std::size_t j = 0; j < kReturnPeriodCount; ++j)
      values[j] = static_cast<double>(model.covariance[j][index]);
    for (const std::size_t j : variance_jumps(values)) {
      const std::string entry = std::to_string(k + 1);
      findings.warning(place_of(places.diagonal[j][static_cast<std::size_t>(k)]), "variance-jump",
                       "entry (" + entry + "," + entry + ") of the covariance matrix of " +
                           period_text(static_cast<int>(j)) + " of region " + name +
                           ", the variance of its " + ordinal(static_cast<std::size_t>(k)) +
                           " coefficient, " + against_neighbours(values, j) + kLikelyMistyped);
    }
  }
}

}  // namespace floodfreq::check
