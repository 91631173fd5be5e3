// One region's regression model, as read from the regression data file.
#pragma once

#include <array>

namespace floodfreq {

/// Number of return periods of every model.
inline constexpr int kReturnPeriodCount = 11;
/// Room of a model for the intercept and its explanatory variables.
inline constexpr int kMostCoefficients = 4;

/// One region's regression model, as read from the regression data file. The
/// regression gives log10 of the discharge as the dot product of the explanatory
/// vector (1, then the region's transformed characteristics) with the
/// coefficients. Index j of the per-return-period arrays follows the return
/// periods in order (1.25 to 500 years); a region with p explanatory variables
/// uses the first p + 1 coefficients and the leading (p + 1) × (p + 1) block.
struct RegionModel {
  /// t values of the 50, 67, 90 and 95 percent prediction intervals.
  std::array<float, 4> t_value{};
  /// Variance of the model error, squared log10 units (the file holds its root).
  std::array<float, kReturnPeriodCount> model_error_variance{};
  /// Regression coefficients: the intercept, then one per explanatory variable.
  std::array<std::array<float, kMostCoefficients>, kReturnPeriodCount> coefficient{};
  /// Covariance matrices of the coefficients, stored column after column with
  /// leading dimension kMostCoefficients: element (r, c), counted from 0, is at
  /// r + c · kMostCoefficients.
  std::array<std::array<float, kMostCoefficients * kMostCoefficients>, kReturnPeriodCount>
      covariance{};
};

}  // namespace floodfreq
