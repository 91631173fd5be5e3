// Least squares of the sample-data generator: cross products, inverses and fits.
#pragma once

#include <vector>

namespace floodfreq::sample_data {

using Vector = std::vector<double>;
using Matrix = std::vector<Vector>;  // row by row

/// XᵀX for a design matrix X given row by row.
Matrix cross_product(const Matrix& x);

/// Inverse of a symmetric positive-definite matrix through its Cholesky
/// factor; the result is exactly symmetric. Empty when `a` is not positive
/// definite.
Matrix inverse_positive_definite(const Matrix& a);

/// v · M · vᵀ.
double quadratic_form(const Vector& v, const Matrix& m);

/// An ordinary least-squares fit of y on the columns of X.
struct Fit {
  Vector coefficients;  // one per column of X
  double sigma = 0.0;   // residual standard error, n − columns degrees of freedom
  Matrix covariance;    // sigma² (XᵀX)⁻¹
};

/// Fits y on X, given (XᵀX)⁻¹ (shared by every response on the same X).
Fit least_squares(const Matrix& x, const Vector& y, const Matrix& xtx_inverse);

}  // namespace floodfreq::sample_data
