// The checks of the values of one section group as they are read.
#include "check/model_checks.h"

#include <charconv>
#include <cmath>
#include <string>

#include "check/covariance_check.h"
#include "check/wording.h"

namespace floodfreq::check {
namespace {

// Turns bad numbers in a freshly read region model into findings that point at the line and column
// each value came from. check_group_values takes one section group: it first looks for unset and
// infinite values, then gives t values and standard errors a second pass with rules of their own,
// which skips values that are not finite because they are already reported. check_covariance takes
// a whole matrix and returns without a word if an entry is not finite, so it relies on the group
// check having run on the same rows.
constexpr const char* kIntervals[] = {"50", "67", "90", "95"};

// A double in three significant digits.
std::string short_number(double value) {
  char digits[32];
  const auto result =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 3);
  return std::string(digits, result.ptr);
}

// "(r,c)", counted from 1.
std::string entry_name(int r, int c) {
  return "(" + std::to_string(r + 1) + "," + std::to_string(c + 1) + ")";
}

std::string value_of(const SectionGroup& group, std::size_t k, std::string_view region) {
  return "the " + ordinal(k) + " value of " + group_text(group) + " of region " +
         std::string(region);
}

void check_t_values(const RegionModel& model, std::span<const FreeValuePlace> places,
                    std::string_view region, FileFindings& findings) {
  // The index k ties together the value, its place and its entry in kIntervals, so the three must
  // keep the same order.
  for (std::size_t k = 0; k < model.t_value.size(); ++k) {
    const float t = model.t_value[k];
    if (!std::isfinite(t)) continue;
    const std::string name = "the t value of the " + std::string(kIntervals[k]) +
                             " percent interval of region " + std::string(region);
    if (!(t > 0.0f)) {
      findings.error(place_of(places[k]), "not-positive",
                     name + " is not positive (" + value_text(t) + ")");
    }
    const float before = k > 0 ? model.t_value[k - 1] : 0.0f;
    // The order is judged only between two finite, positive values, so that a bad value is not
    // blamed on its neighbour as well. For 0.7, 0 and 1.7 the 0 is reported as not positive and
    // 1.7 is left alone. Two equal values count as not increasing.
    if (k > 0 && std::isfinite(before) && before > 0.0f && t > 0.0f && !(t > before)) {
      findings.error(place_of(places[k]), "t-not-increasing",
                     name + " (" + value_text(t) + ") is not greater than that of the " +
                         kIntervals[k - 1] + " percent interval (" + value_text(before) + ")");
    }
  }
}

void check_standard_errors(const RegionModel& model, std::span<const FreeValuePlace> places,
                           std::string_view region, FileFindings& findings) {
  for (std::size_t j = 0; j < model.model_error_variance.size(); ++j) {
    // At this stage model_error_variance holds the standard errors as read, not their squares.
    const float error = model.model_error_variance[j];
    if (!std::isfinite(error)) continue;
    const std::string name = "the model standard error of " + period_text(static_cast<int>(j)) +
                             " of region " + std::string(region);
    const Place place = place_of(places[j]);
    if (!(error > 0.0f)) {
      findings.error(place, "not-positive", name + " is not positive (" + value_text(error) + ")");
      // Squaring would hide a minus sign, so an error of 0 or below stops here.
      continue;
    }
    // Squared in single precision on purpose, to meet its limits: 1e20 squares past the largest
    // float, about 3.4e38, and 1e-30 squares to 0.
    const float variance = error * error;
    if (!std::isfinite(variance)) {
      findings.error(place, "not-finite",
                     name + " (" + value_text(error) +
                         ") squares to a variance too large for single precision");
    } else if (!(variance > 0.0f)) {
      findings.warning(place, "variance-not-positive",
                       name + " (" + value_text(error) +
                           ") squares to a model error variance of 0 in single precision: "
                           "the prediction variance is the leverage alone");
    }
  }
}

}  // namespace

void check_group_values(const SectionGroup& group, int p, const RegionModel& model,
                        std::span<const FreeValuePlace> places, std::string_view region,
                        FileFindings& findings) {
  // Index k counts the group's values and their places alike, so places needs group_size entries.
  for (int k = 0; k < group_size(group, p); ++k) {
    const float value = group_value(model, group, k);
    const auto index = static_cast<std::size_t>(k);
    const Place place = place_of(places[index]);
    // Finds an unset value only if the model held NaN before the group was read, since a skipped
    // value keeps what was there.
    if (std::isnan(value)) {
      findings.error(place, "value-unset",
                     value_of(group, index, region) +
                         " is left unset (by a comma, a slash or a repeat count without a "
                         "value): a session uses 0 for it");
    } else if (std::isinf(value)) {
      findings.error(place, "not-finite",
                     value_of(group, index, region) + " is not finite (" + value_text(value) +
                         ": the number is too large for single precision)");
    }
  }
  if (group.kind == SectionGroup::Kind::TValues) check_t_values(model, places, region, findings);
  if (group.kind == SectionGroup::Kind::StandardErrors) {
    check_standard_errors(model, places, region, findings);
  }
}

void check_covariance(int period, int p, const RegionModel& model,
                      const std::array<RowPlaces, kMostCoefficients>& rows, std::string_view region,
                      FileFindings& findings) {
  const int size = p + 1;
  const CovarianceMatrix& matrix = model.covariance[static_cast<std::size_t>(period)];
  // The matrix is stored column by column with a stride of kMostCoefficients, however few
  // coefficients are in use; the places in rows are indexed by row first.
  const auto at = [&](int r, int c) {
    return matrix[static_cast<std::size_t>(r + c * kMostCoefficients)];
  };
  const auto place = [&](int r, int c) {
    return rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  };
  for (int r = 0; r < size; ++r) {
    for (int c = 0; c < size; ++c) {
      if (!std::isfinite(at(r, c))) return;
    }
  }
  const std::string name =
      "the covariance matrix of " + period_text(period) + " of region " + std::string(region);
  for (int k = 0; k < size; ++k) {
    // A variance that is not positive does not end the check: 0 on the diagonal can belong to a
    // positive semidefinite matrix, though a negative entry cannot.
    if (at(k, k) > 0.0f) continue;
    findings.warning(place_of(place(k, k)), "variance-not-positive",
                     "entry " + entry_name(k, k) + " of " + name + ", the variance of its " +
                         ordinal(static_cast<std::size_t>(k)) + " coefficient, is not positive (" +
                         value_text(at(k, k)) + ")");
  }
  if (const auto pair = first_asymmetric_pair(matrix, size)) {
    const int r = pair->row;
    const int c = pair->column;
    // A finding has one place, so it points at the second entry of the pair and the message gives
    // the lines of both.
    findings.error(place_of(place(c, r)), "covariance-asymmetric",
                   name + " is not symmetric: entry " + entry_name(r, c) + " is " +
                       value_text(at(r, c)) + " (line " + std::to_string(place(r, c).line) +
                       ") but entry " + entry_name(c, r) + " is " + value_text(at(c, r)) +
                       " (line " + std::to_string(place(c, r).line) +
                       "), beyond the relative tolerance " + short_number(kSymmetryTolerance));
    // The eigenvalues are looked at only for a matrix that has passed as symmetric.
    return;
  }
  const auto eigen = eigenvalues(matrix, size);
  if (!is_positive_semidefinite(eigen, size)) {
    // The eigenvalues describe the matrix as a whole, so the finding points at its first entry.
    // They are read in ascending order, the smallest at index 0 and the largest at size - 1.
    findings.error(place_of(place(0, 0)), "covariance-not-psd",
                   name + " is not positive semidefinite: its smallest eigenvalue is " +
                       short_number(eigen[0]) + " (largest " +
                       short_number(eigen[static_cast<std::size_t>(size - 1)]) + ")");
  }
}

}  // namespace floodfreq::check
