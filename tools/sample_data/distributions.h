// Distributions of the sample-data generator: frequency factors, the beta function, Student's t.
#pragma once

namespace floodfreq::sample_data {

/// Log-Pearson Type III frequency factor K for skew `g` at the standard normal
/// deviate `z` (Wilson-Hilferty); the normal deviate itself when g is 0.
double frequency_factor(double z, double g);

/// Regularized incomplete beta function I_x(a, b) for 0 <= x <= 1, a, b > 0.
double incomplete_beta(double x, double a, double b);

/// Cumulative probability of Student's t with `df` degrees of freedom.
double student_t_cdf(double t, int df);

/// The t with student_t_cdf(t, df) = p, for 0.5 <= p < 1.
double student_t_quantile(double p, int df);

}  // namespace floodfreq::sample_data
