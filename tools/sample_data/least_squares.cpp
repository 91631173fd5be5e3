// Least-squares fits of the sample-data generator.
#include "tools/sample_data/least_squares.h"

#include <cmath>
#include <cstddef>

namespace floodfreq::sample_data {

Matrix cross_product(const Matrix& x) {
  // The first row sets the column count, so x needs at least one row, and the other rows must be
  // as long.
  const std::size_t k = x.front().size();
  Matrix product(k, Vector(k, 0.0));
  for (const Vector& row : x) {
    for (std::size_t i = 0; i < k; ++i) {
      for (std::size_t j = 0; j < k; ++j)
        product[i][j] += row[i] * row[j];
    }
  }
  return product;
}

namespace {

// Lower triangular L with L Lᵀ = a; empty when a is not positive definite.
Matrix cholesky(const Matrix& a) {
  const std::size_t k = a.size();
  Matrix l(k, Vector(k, 0.0));
  // Column j needs only the columns to its left, and only the lower triangle of a is read. For a =
  // {{4, 2}, {2, 5}} the rows of L become (2, 0) and (1, 2).
  for (std::size_t j = 0; j < k; ++j) {
    double diagonal = a[j][j];
    for (std::size_t m = 0; m < j; ++m)
      diagonal -= l[j][m] * l[j][m];
    // The negated comparison also rejects a NaN, which `diagonal <= 0.0` would let through.
    if (!(diagonal > 0.0)) return {};
    l[j][j] = std::sqrt(diagonal);
    for (std::size_t i = j + 1; i < k; ++i) {
      double sum = a[i][j];
      for (std::size_t m = 0; m < j; ++m)
        sum -= l[i][m] * l[j][m];
      l[i][j] = sum / l[j][j];
    }
  }
  return l;
}

// L⁻¹ for a lower triangular L with a positive diagonal.
Matrix inverse_lower(const Matrix& l) {
  const std::size_t k = l.size();
  Matrix inverse(k, Vector(k, 0.0));
  // Forward substitution solves L times column j = unit vector j, from the diagonal down, as the
  // entries above it stay zero. The L above gives rows (0.5, 0) and (-0.25, 0.5).
  for (std::size_t j = 0; j < k; ++j) {
    inverse[j][j] = 1.0 / l[j][j];
    for (std::size_t i = j + 1; i < k; ++i) {
      double sum = 0.0;
      for (std::size_t m = j; m < i; ++m)
        sum -= l[i][m] * inverse[m][j];
      inverse[i][j] = sum / l[i][i];
    }
  }
  return inverse;
}

}  // namespace

Matrix inverse_positive_definite(const Matrix& a) {
  const Matrix l = cholesky(a);
  if (l.empty()) return {};
  const Matrix w = inverse_lower(l);
  const std::size_t k = a.size();
  Matrix inverse(k, Vector(k, 0.0));
  for (std::size_t i = 0; i < k; ++i) {
    for (std::size_t j = 0; j <= i; ++j) {
      double sum = 0.0;
      // The inverse is WᵀW with W = L⁻¹. W is zero above its diagonal and j <= i, so terms before
      // m = i vanish. In the example, entry (0, 0) is 0.25 + 0.0625 = 0.3125, which is 5/16.
      for (std::size_t m = i; m < k; ++m)
        sum += w[m][i] * w[m][j];
      inverse[i][j] = sum;
      inverse[j][i] = sum;
    }
  }
  return inverse;
}

double quadratic_form(const Vector& v, const Matrix& m) {
  double sum = 0.0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    for (std::size_t j = 0; j < v.size(); ++j)
      sum += v[i] * m[i][j] * v[j];
  }
  return sum;
}

Fit least_squares(const Matrix& x, const Vector& y, const Matrix& xtx_inverse) {
  const std::size_t k = xtx_inverse.size();
  Vector xty(k, 0.0);
  for (std::size_t r = 0; r < x.size(); ++r) {
    for (std::size_t i = 0; i < k; ++i)
      xty[i] += x[r][i] * y[r];
  }
  Fit fit;
  fit.coefficients.assign(k, 0.0);
  for (std::size_t i = 0; i < k; ++i) {
    for (std::size_t j = 0; j < k; ++j)
      fit.coefficients[i] += xtx_inverse[i][j] * xty[j];
  }
  double residual_squares = 0.0;
  for (std::size_t r = 0; r < x.size(); ++r) {
    double fitted = 0.0;
    for (std::size_t i = 0; i < k; ++i)
      fitted += fit.coefficients[i] * x[r][i];
    residual_squares += (y[r] - fitted) * (y[r] - fitted);
  }
  // There must be more rows than columns: the difference is unsigned, so it would be zero or wrap
  // round otherwise.
  const double variance = residual_squares / static_cast<double>(x.size() - k);
  fit.sigma = std::sqrt(variance);
  // The unscaled inverse is copied first, because the caller reuses it for other responses.
  fit.covariance = xtx_inverse;
  for (Vector& row : fit.covariance) {
    for (double& value : row)
      value *= variance;
  }
  return fit;
}

}  // namespace floodfreq::sample_data
