// The numeric helpers: matrix product, equivalent years of record, three-figure rounding.
#pragma once

#include <cstdint>

namespace floodfreq {

/// P := A · B for column-ordered matrices: element (r, c) of a matrix with
/// leading dimension LD is at position (r − 1) + (c − 1) · LD. A is M × K, B is
/// K × N and P is M × N; only that part of P is written. Each sum runs over k
/// in order and is rounded to single precision after every addition. An extent
/// of 0 or less runs its loop no times (K ≤ 0 sets the M × N part of P to 0).
/// Defined here, so that a caller's fixed extents and leading dimensions are
/// known where its loops are compiled.
inline void matrix_product(float* p, const float* a, const float* b, std::int32_t m, std::int32_t k,
                           std::int32_t n, std::int32_t ldp, std::int32_t lda, std::int32_t ldb) {
  for (std::int32_t i = 0; i < m; ++i) {
    for (std::int32_t j = 0; j < n; ++j) {
      float sum = 0.0f;
      for (std::int32_t l = 0; l < k; ++l) {
        sum = sum + a[i + l * lda] * b[l + j * ldb];
      }
      p[i + j * ldp] = sum;
    }
  }
}

/// Equivalent years of record of an estimate with prediction variance `vp`
/// (squared log10 units), for a region whose log10 annual peaks have standard
/// deviation `s` and skew `g` (non-zero), at the return period with standard
/// normal deviate `z`; from the log-Pearson Type III frequency factor of the
/// Wilson-Hilferty approximation.
float equivalent_years(float s, float z, float g, float vp);

/// A discharge or interval bound rounded as the report shows it: for e = 3 to 8
/// in turn, a value above 10^e is rounded to a whole multiple of 10^(e − 2),
/// each step starting from the last (12345 gives 12400). Zero, negative and NaN
/// values, and values of 1000 or less, are unchanged. The unit count is cut
/// toward zero on the single-precision value itself, which for values within
/// 32 bits is the same as a 32-bit integer conversion; above about 2.1e15 the
/// value is therefore kept to whole millions as near as single precision holds
/// it, and an infinity stays infinite.
float round_three_figures(float x);

}  // namespace floodfreq
