// Small regression data and station-ratio files for unit tests.
#pragma once

#include <string>

namespace floodfreq::testing {

/// A section of the regression data file for region `code` with p explanatory
/// variables and header count `count` (-1: the right count). Return period j
/// (from 0) has standard error 0.1 + 0.01 j, coefficients 2 + j, 0.7, 0.3 and
/// 0.1 (as many as the section has), and a covariance matrix whose element
/// (r, c) is (r == c ? 0.001 : 0.0001) · (1 + j); the t values are 0.68, 0.98,
/// 1.67, 2.0.
inline std::string model_section(const std::string& code, int p, int count = -1) {
  const int size = p + 1;
  if (count < 0) count = 2 + 11 + 11 * size;
  std::string text = code + " " + (count < 10 ? " " : "") + std::to_string(count) + "\n";
  text += "0.68 0.98 1.67 2.0\n";
  for (int j = 0; j < 11; ++j)
    text += std::to_string(0.1 + 0.01 * j) + (j < 10 ? " " : "\n");
  const char* slopes[] = {"0.7", "0.3", "0.1"};
  for (int j = 0; j < 11; ++j) {
    text += std::to_string(2 + j);
    for (int k = 0; k < p; ++k)
      text += std::string(" ") + slopes[k];
    text += "\n";
  }
  for (int j = 0; j < 11; ++j) {
    for (int r = 0; r < size; ++r) {
      for (int c = 0; c < size; ++c) {
        text += std::to_string((r == c ? 0.001 : 0.0001) * (1 + j)) + (c + 1 < size ? " " : "\n");
      }
    }
  }
  return text;
}

}  // namespace floodfreq::testing

namespace floodfreq::testing {

/// One entry of the station-ratio file: every return period with `ratio` and
/// `years`.
inline std::string station_entry(const std::string& region, const std::string& number,
                                 const std::string& area, const std::string& ratio = "1.02",
                                 const std::string& years = "30.5") {
  std::string text = "'" + region + "' " + number + " " + area;
  for (int i = 0; i < 11; ++i)
    text += " " + ratio + " " + years;
  return text + "\n";
}

}  // namespace floodfreq::testing
