#pragma once

#include <array>

#include "data/region_code.h"
#include "textio/channel.h"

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

/// Name of the regression data file, read from the working folder.
inline constexpr const char* kRegressionDataFile = "mdregdat.txt";

/// Loads the section of region `code` from the regression data file into
/// `model`: opens the file on `channel`, passes over other regions' sections by
/// their header counts, reads the section's t values, standard errors (squared
/// into model_error_variance), coefficient groups and covariance blocks for p
/// explanatory variables, and closes the file. A value that a read leaves
/// unset keeps what `model` held. Every failure ends the run: a missing file
/// (29), no such section or a short one (24), a bad count (64), a value that is
/// not a number (59), a repeat count beyond 32 bits (62).
/// `file_name` names the file to read; the program reads kRegressionDataFile
/// in the working folder.
void load_region_model(InputChannel& channel, const RegionCode& code, int p, RegionModel& model,
                       std::string_view file_name = kRegressionDataFile);

}  // namespace floodfreq
