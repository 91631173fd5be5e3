// The distributions of the sample-data generator, in double precision.
#include "tools/sample_data/distributions.h"

#include <cmath>

namespace floodfreq::sample_data {

double frequency_factor(double z, double g) {
  // The formula below divides by g and tends to z as g nears 0. For g = 1 and z = 0, w is 35/36
  // and the result about -0.162.
  if (g == 0.0) return z;
  const double w = 1.0 + g * z / 6.0 - g * g / 36.0;
  return 2.0 / g * (w * w * w - 1.0);
}

namespace {

// Continued fraction of the incomplete beta function, evaluated by the
// modified Lentz method; converges fast for x < (a + 1) / (a + b + 2).
double beta_continued_fraction(double x, double a, double b) {
  constexpr double tiny = 1e-300;
  constexpr double epsilon = 1e-15;
  double c = 1.0;
  double d = 1.0 - (a + b) * x / (a + 1.0);
  // A denominator of zero would make the reciprocal infinite, so a tiny value stands in; the same
  // holds for d and c in the loop.
  if (std::fabs(d) < tiny) d = tiny;
  d = 1.0 / d;
  double result = d;
  for (int m = 1; m <= 1000; ++m) {
    const double m2 = 2.0 * m;
    for (int half = 0; half < 2; ++half) {
      const double numerator = half == 0 ? m * (b - m) * x / ((a + m2 - 1.0) * (a + m2))
                                         : -(a + m) * (a + b + m) * x / ((a + m2) * (a + m2 + 1.0));
      d = 1.0 + numerator * d;
      if (std::fabs(d) < tiny) d = tiny;
      c = 1.0 + numerator / c;
      if (std::fabs(c) < tiny) c = tiny;
      d = 1.0 / d;
      result *= d * c;
      // Each m brings two terms, and convergence is judged only after the second.
      if (half == 1 && std::fabs(d * c - 1.0) < epsilon) return result;
    }
  }
  return result;
}

}  // namespace

double incomplete_beta(double x, double a, double b) {
  if (x <= 0.0) return 0.0;
  if (x >= 1.0) return 1.0;
  const double front = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) +
                                a * std::log(x) + b * std::log1p(-x));
  // Past this point the fraction converges slowly, so the symmetry I_x(a, b) = 1 - I_(1-x)(b, a)
  // is used; the front factor is the same both ways.
  if (x < (a + 1.0) / (a + b + 2.0)) return front * beta_continued_fraction(x, a, b) / a;
  return 1.0 - front * beta_continued_fraction(1.0 - x, b, a) / b;
}

double student_t_cdf(double t, int df) {
  const double nu = df;
  // The beta function gives both tails together, hence the half: t = 1 with df = 1 gives x = 0.5,
  // a tail of 0.25 and a result of 0.75.
  const double tail = 0.5 * incomplete_beta(nu / (nu + t * t), 0.5 * nu, 0.5);
  return t >= 0.0 ? 1.0 - tail : tail;
}

double student_t_quantile(double p, int df) {
  double low = 0.0;
  double high = 1.0;
  while (student_t_cdf(high, df) < p)
    high *= 2.0;
  // The count bounds the halving when t is so large that neighbouring doubles lie more than 1e-13
  // apart.
  for (int i = 0; i < 200 && high - low > 1e-13; ++i) {
    const double middle = 0.5 * (low + high);
    (student_t_cdf(middle, df) < p ? low : high) = middle;
  }
  return 0.5 * (low + high);
}

}  // namespace floodfreq::sample_data
