// Unit tests of the covariance checks: eigenvalues, semidefiniteness and symmetry.
#include "check/covariance_check.h"

#include <gtest/gtest.h>

#include <cmath>

namespace floodfreq::check {
namespace {

// A matrix of the given rows, stored as the model stores it.
CovarianceMatrix matrix_of(std::initializer_list<std::initializer_list<float>> rows) {
  // Starts at zero, so entries outside the given rows stay 0 and a small block can be tested in
  // the full-size storage.
  CovarianceMatrix matrix{};
  int r = 0;
  for (const auto& row : rows) {
    int c = 0;
    for (const float value : row)
      matrix[static_cast<std::size_t>(r + c++ * kMostCoefficients)] = value;
    ++r;
  }
  return matrix;
}

// The expected values are known by hand: the 4 × 4 case is the product of (1, 2, 3, 4) with
// itself, so its one nonzero eigenvalue is 1 + 4 + 9 + 16 = 30. The diagonal case needs no
// rotation and shows the sorting.
TEST(Eigenvalues, OfKnownMatrices) {
  const struct {
    CovarianceMatrix matrix;
    int size;
    std::array<double, 4> expected;
  } cases[] = {
      {matrix_of({{2, 1}, {1, 2}}), 2, {1, 3}},
      {matrix_of({{0, 1}, {1, 0}}), 2, {-1, 1}},
      {matrix_of({{4, 1, 0}, {1, 4, 1}, {0, 1, 4}}),
       3,
       {4 - std::sqrt(2.0), 4, 4 + std::sqrt(2.0)}},
      {matrix_of({{1, 2, 3, 4}, {2, 4, 6, 8}, {3, 6, 9, 12}, {4, 8, 12, 16}}), 4, {0, 0, 0, 30}},
      {matrix_of({{5, 0, 0}, {0, -2, 0}, {0, 0, 7}}), 3, {-2, 5, 7}},
  };
  for (const auto& c : cases) {
    const auto values = eigenvalues(c.matrix, c.size);
    // Only the first `size` values are compared; the rest of `expected` is unused.
    for (int k = 0; k < c.size; ++k) {
      EXPECT_NEAR(values[static_cast<std::size_t>(k)], c.expected[static_cast<std::size_t>(k)],
                  1e-5)
          << "size " << c.size << ", eigenvalue " << k;
    }
  }
}

TEST(PositiveSemidefinite, ToleratesTheRoundingOfASingularMatrixOnly) {
  // Rank one, written with seven significant digits: eigenvalues about 0 and 30.
  const CovarianceMatrix singular =
      matrix_of({{1.000001f, 2, 3}, {2, 4, 6.000001f}, {3, 6.000001f, 9}});
  EXPECT_TRUE(is_positive_semidefinite(eigenvalues(singular, 3), 3));
  // A correlation above 1: one eigenvalue clearly negative.
  const CovarianceMatrix indefinite = matrix_of({{0.01f, 0.011f}, {0.011f, 0.01f}});
  // The eigenvalues are 0.01 ± 0.011, that is -0.001 and 0.021, and the tolerance reaches down
  // only to -2.1e-7.
  EXPECT_FALSE(is_positive_semidefinite(eigenvalues(indefinite, 2), 2));
  EXPECT_TRUE(is_positive_semidefinite(eigenvalues(matrix_of({{0, 0}, {0, 0}}), 2), 2));
  // The tolerance scales with the matrix, so even -1e-30 is too low when it is the largest
  // eigenvalue in magnitude.
  EXPECT_FALSE(is_positive_semidefinite(eigenvalues(matrix_of({{-1e-30f}}), 1), 1));
}

TEST(Symmetry, FirstPairBeyondTheRelativeTolerance) {
  // The entries differ by 1e-7, within the allowed 1e-4 × 2.0001e-3, about 2e-7.
  EXPECT_FALSE(first_asymmetric_pair(matrix_of({{1, 2e-3f}, {2.0001e-3f, 1}}), 2));
  EXPECT_FALSE(first_asymmetric_pair(matrix_of({{1, 0}, {0, 1}}), 2));
  // Pairs (0, 3) and (1, 2) differ too, but the scan goes along row 0 first and meets 3.1 against
  // 3 at (0, 2).
  const auto pair = first_asymmetric_pair(
      matrix_of({{1, 2, 3.1f, 9}, {2, 1, 5, 0}, {3, 5.01f, 1, 0}, {8, 0, 0, 1}}), 4);
  // Stops the test here when there is no pair, since the next lines dereference it.
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->row, 0);
  EXPECT_EQ(pair->column, 2);
  // Only the leading block counts.
  EXPECT_FALSE(first_asymmetric_pair(matrix_of({{1, 2, 3}, {2, 1, 7}, {4, 0, 1}}), 2));
  // Against a zero the relative difference is 1, so even 1e-30 counts as asymmetric.
  EXPECT_TRUE(first_asymmetric_pair(matrix_of({{1, 1e-30f}, {0, 1}}), 2));
}

}  // namespace
}  // namespace floodfreq::check
