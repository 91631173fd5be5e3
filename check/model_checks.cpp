// The checks of a model's values: unset, not finite, out of order or not positive.
#include "check/model_checks.h"

#include <charconv>
#include <cmath>
#include <string>

#include "check/covariance_check.h"
#include "check/wording.h"

namespace floodfreq::check {
namespace {

constexpr const char* kIntervals[] = {"50", "67", "90", "95"};

// A double in three significant digits.
std::string short_number(double value) {
  char digits[32];
  const auto result =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 3);
  return std::string(digits, result.ptr);
}

std::string value_of(const SectionGroup& group, std::size_t k, std::string_view region) {
  return "the " + ordinal(k) + " value of " + group_text(group) + " of region " +
         std::string(region);
}

void check_t_values(const RegionModel& model, std::int64_t line, std::string_view region,
                    FileFindings& findings) {
  for (std::size_t k = 0; k < model.t_value.size(); ++k) {
    const float t = model.t_value[k];
    if (!std::isfinite(t)) continue;
    const std::string name = "the t value of the " + std::string(kIntervals[k]) +
                             " percent interval of region " + std::string(region);
    if (!(t > 0.0f)) {
      findings.error(line, "not-positive", name + " is not positive (" + value_text(t) + ")");
    }
    const float before = k > 0 ? model.t_value[k - 1] : 0.0f;
    if (k > 0 && std::isfinite(before) && before > 0.0f && t > 0.0f && !(t > before)) {
      findings.error(line, "t-not-increasing",
                     name + " (" + value_text(t) + ") is not greater than that of the " +
                         kIntervals[k - 1] + " percent interval (" + value_text(before) + ")");
    }
  }
}

void check_standard_errors(const RegionModel& model, std::int64_t line, std::string_view region,
                           FileFindings& findings) {
  for (std::size_t j = 0; j < model.model_error_variance.size(); ++j) {
    const float error = model.model_error_variance[j];
    if (!std::isfinite(error)) continue;
    const std::string name = "the model standard error of " + period_text(static_cast<int>(j)) +
                             " of region " + std::string(region);
    if (!(error > 0.0f)) {
      findings.error(line, "not-positive", name + " is not positive (" + value_text(error) + ")");
    }
    const float variance = error * error;
    if (!std::isfinite(variance)) {
      findings.error(line, "not-finite",
                     name + " (" + value_text(error) +
                         ") squares to a variance too large for single precision");
    }
  }
}

}  // namespace

void check_group_values(const SectionGroup& group, int p, const RegionModel& model,
                        std::int64_t line, std::string_view region, FileFindings& findings) {
  for (int k = 0; k < group_size(group, p); ++k) {
    const float value = group_value(model, group, k);
    const auto index = static_cast<std::size_t>(k);
    if (std::isnan(value)) {
      findings.error(line, "value-unset",
                     value_of(group, index, region) +
                         " is left unset (by a comma, a slash or a repeat count without a "
                         "value): a session uses 0 for it");
    } else if (std::isinf(value)) {
      findings.error(line, "not-finite",
                     value_of(group, index, region) + " is not finite (" + value_text(value) +
                         ": the number is too large for single precision)");
    }
  }
  if (group.kind == SectionGroup::Kind::TValues) check_t_values(model, line, region, findings);
  if (group.kind == SectionGroup::Kind::StandardErrors) {
    check_standard_errors(model, line, region, findings);
  }
}

void check_covariance(int period, int p, const RegionModel& model,
                      const std::array<std::int64_t, kMostCoefficients>& row_lines,
                      std::string_view region, FileFindings& findings) {
  const int size = p + 1;
  const CovarianceMatrix& matrix = model.covariance[static_cast<std::size_t>(period)];
  for (int r = 0; r < size; ++r) {
    for (int c = 0; c < size; ++c) {
      if (!std::isfinite(matrix[static_cast<std::size_t>(r + c * kMostCoefficients)])) return;
    }
  }
  const std::string name =
      "the covariance matrix of " + period_text(period) + " of region " + std::string(region);
  if (const auto pair = first_asymmetric_pair(matrix, size)) {
    const auto at = [&](int r, int c) {
      return value_text(matrix[static_cast<std::size_t>(r + c * kMostCoefficients)]);
    };
    const auto place = [](int r, int c) {
      std::string text(1, '(');
      text.append(std::to_string(r + 1)).append(1, ',').append(std::to_string(c + 1));
      return text.append(1, ')');
    };
    findings.error(row_lines[static_cast<std::size_t>(pair->column)], "covariance-asymmetric",
                   name + " is not symmetric: entry " + place(pair->row, pair->column) + " is " +
                       at(pair->row, pair->column) + " (line " +
                       std::to_string(row_lines[static_cast<std::size_t>(pair->row)]) +
                       ") but entry " + place(pair->column, pair->row) + " is " +
                       at(pair->column, pair->row) + " (line " +
                       std::to_string(row_lines[static_cast<std::size_t>(pair->column)]) +
                       "), beyond the relative tolerance " + short_number(kSymmetryTolerance));
    return;
  }
  const auto eigen = eigenvalues(matrix, size);
  if (!is_positive_semidefinite(eigen, size)) {
    findings.error(row_lines[0], "covariance-not-psd",
                   name + " is not positive semidefinite: its smallest eigenvalue is " +
                       short_number(eigen[0]) + " (largest " +
                       short_number(eigen[static_cast<std::size_t>(size - 1)]) + ")");
  }
}

}  // namespace floodfreq::check
