// Symmetry and the eigenvalues of covariance matrices (Jacobi rotations).
#include "check/covariance_check.h"

#include <algorithm>
#include <cmath>

namespace floodfreq::check {
namespace {

using Square = std::array<std::array<double, kMostCoefficients>, kMostCoefficients>;

// Columns are kMostCoefficients apart even when the block in use is smaller, so the index does not
// depend on `size`.
float entry(const CovarianceMatrix& matrix, int row, int column) {
  return matrix[static_cast<std::size_t>(row + column * kMostCoefficients)];
}

// Rotates rows and columns p and q of `a` so that a[p][q] becomes 0.
void rotate(Square& a, int size, std::size_t p, std::size_t q) {
  // a[p][q] must not be 0 here; the sweep in eigenvalues() skips such pairs. For the rows (2, 1)
  // and (1, 2), theta is 0, t is 1 and c = s = 0.7071, which turns the diagonal into 1 and 3.
  const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
  // t is the tangent of the smaller rotation angle. For a huge theta the sum in the divisor is
  // 2|theta| to double precision, and the short form avoids overflow in forming it.
  const double t = std::abs(theta) > 1e150
                       ? 0.5 / theta
                       : std::copysign(1.0, theta) / (std::abs(theta) + std::hypot(theta, 1.0));
  const double c = 1.0 / std::hypot(t, 1.0);
  const double s = t * c;
  for (std::size_t k = 0; k < static_cast<std::size_t>(size); ++k) {
    const double kp = a[k][p];
    const double kq = a[k][q];
    a[k][p] = c * kp - s * kq;
    a[k][q] = s * kp + c * kq;
  }
  // The rows are combined from the columns just updated; both old values are saved first because
  // each new one needs both.
  for (std::size_t k = 0; k < static_cast<std::size_t>(size); ++k) {
    const double pk = a[p][k];
    const double qk = a[q][k];
    a[p][k] = c * pk - s * qk;
    a[q][k] = s * pk + c * qk;
  }
  // Rounding could leave a tiny remainder, and the sweeps look for an exact 0.
  a[p][q] = a[q][p] = 0.0;
}

}  // namespace

std::optional<AsymmetricPair> first_asymmetric_pair(const CovarianceMatrix& matrix, int size) {
  for (int row = 0; row < size; ++row) {
    for (int column = row + 1; column < size; ++column) {
      const double upper = entry(matrix, row, column);
      const double lower = entry(matrix, column, row);
      // Two zeros pass because the comparison is strict, while a zero facing any nonzero entry
      // fails, however small that entry is.
      if (std::abs(upper - lower) >
          kSymmetryTolerance * std::max(std::abs(upper), std::abs(lower))) {
        return AsymmetricPair{row, column};
      }
    }
  }
  return std::nullopt;
}

std::array<double, kMostCoefficients> eigenvalues(const CovarianceMatrix& matrix, int size) {
  Square a{};
  for (int r = 0; r < size; ++r) {
    for (int c = 0; c < size; ++c) {
      // Averaging each entry with its mirror image makes the matrix exactly symmetric, which the
      // rotations rely on.
      a[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
          0.5 * (static_cast<double>(entry(matrix, r, c)) + entry(matrix, c, r));
    }
  }
  // Each sweep squares the off-diagonal part once it is small; a 4 × 4 matrix
  // needs a handful.
  for (int sweep = 0; sweep < 50; ++sweep) {
    // A sweep without a rotation means every off-diagonal entry is 0, so the diagonal holds the
    // eigenvalues; the limit of 50 bounds the loop in any case.
    bool rotated = false;
    for (std::size_t p = 0; p < static_cast<std::size_t>(size); ++p) {
      for (std::size_t q = p + 1; q < static_cast<std::size_t>(size); ++q) {
        if (a[p][q] == 0.0) continue;
        // Negligible beside both diagonal entries: rotating changes nothing.
        if (std::abs(a[p][q]) < 1e-18 * std::abs(a[p][p]) &&
            std::abs(a[p][q]) < 1e-18 * std::abs(a[q][q])) {
          a[p][q] = a[q][p] = 0.0;
          continue;
        }
        rotate(a, size, p, q);
        rotated = true;
      }
    }
    if (!rotated) break;
  }
  std::array<double, kMostCoefficients> values{};
  for (std::size_t k = 0; k < static_cast<std::size_t>(size); ++k)
    values[k] = a[k][k];
  // Only the first `size` values are sorted; the unused zeros behind them would otherwise mix with
  // the eigenvalues.
  std::sort(values.begin(), values.begin() + size);
  return values;
}

bool is_positive_semidefinite(const std::array<double, kMostCoefficients>& values, int size) {
  double largest = 0.0;
  for (int k = 0; k < size; ++k)
    largest = std::max(largest, std::abs(values[static_cast<std::size_t>(k)]));
  // The first value is the smallest because the values are ascending. For an all-zero matrix both
  // sides are 0 and the test passes.
  return values[0] >= -kSemidefiniteTolerance * largest;
}

}  // namespace floodfreq::check
