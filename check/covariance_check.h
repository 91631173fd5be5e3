// The checks of a covariance matrix: symmetry and positive semidefiniteness.
#pragma once

#include <array>
#include <optional>

#include "data/region_model.h"

namespace floodfreq::check {

/// One return period's covariance matrix as the model stores it: element (r, c),
/// counted from 0, at r + c · kMostCoefficients.
using CovarianceMatrix = std::array<float, kMostCoefficients * kMostCoefficients>;

/// Entries (r, c) and (c, r) of a covariance matrix are taken as equal when they
/// differ by at most this much relative to the larger of the two in magnitude.
inline constexpr double kSymmetryTolerance = 1e-4;

/// A matrix is taken as positive semidefinite when its smallest eigenvalue is no
/// lower than minus this much times its largest eigenvalue in magnitude (room
/// for the rounding of entries written with seven significant digits).
inline constexpr double kSemidefiniteTolerance = 1e-5;

/// An entry above the diagonal, (row, column) counted from 0 with row < column,
/// that differs from its mirror image below it.
struct AsymmetricPair {
  int row;
  int column;
};

/// The first pair, row after row, of the leading `size` × `size` block whose
/// entries differ beyond kSymmetryTolerance; nothing when the block is symmetric.
std::optional<AsymmetricPair> first_asymmetric_pair(const CovarianceMatrix& matrix, int size);

/// The eigenvalues, in ascending order, of the symmetric part of the leading
/// `size` × `size` block, computed in double precision by cyclic Jacobi
/// rotations. The entries must be finite.
std::array<double, kMostCoefficients> eigenvalues(const CovarianceMatrix& matrix, int size);

/// Whether eigenvalues `values` (ascending, the first `size` of them used) are
/// those of a positive semidefinite matrix, within kSemidefiniteTolerance.
bool is_positive_semidefinite(const std::array<double, kMostCoefficients>& values, int size);

}  // namespace floodfreq::check
