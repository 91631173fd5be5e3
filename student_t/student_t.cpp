// Two-sided Student's t quantiles (Boost.Math) and the fit of degrees of
// freedom to t values at the precision they are written with.
#include "student_t/student_t.h"

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace floodfreq::student_t {
namespace {

namespace policies = boost::math::policies;
// Results are NaN or infinite rather than exceptions (the arguments are
// checked before every call), computed in double precision, which holds the
// t values' written digits many times over.
using Quiet = policies::policy<policies::domain_error<policies::ignore_error>,
                               policies::overflow_error<policies::ignore_error>,
                               policies::evaluation_error<policies::ignore_error>,
                               policies::promote_double<false>>;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The upper probability of a two-sided level in percent.
double upper_probability(double percent) {
  return 0.5 + percent / 200.0;
}

// The two-sided t at `percent` as a function of u = 1 / degrees of freedom,
// rising with u; u = 0 is the normal distribution.
double t_of_inverse(double u, double percent) {
  return two_sided_t(u == 0.0 ? kInfinity : 1.0 / u, percent);
}

// The probability below `t` for u = 1 / degrees of freedom: falling with u,
// so that t_of_inverse(u, percent) <= t exactly when it is at least the
// level's upper probability. Cheaper than the quantile, which inverts it.
double probability_below(double t, double u) {
  if (u == 0.0) return boost::math::cdf(boost::math::normal_distribution<double, Quiet>(), t);
  return boost::math::cdf(boost::math::students_t_distribution<double, Quiet>(1.0 / u), t);
}

// The u in [0, u_most] where t_of_inverse reaches `target`, for a target
// within the values at the two ends, by bisection: the largest u whose t is
// no more than `target` when `at_most`, else the smallest whose t is no less.
double inverse_reaching(double target, double percent, double u_most, bool at_most) {
  const double p = upper_probability(percent);
  double low = 0.0;
  double high = u_most;
  for (int i = 0; i < 200 && high - low > 1e-12 * high; ++i) {
    const double middle = 0.5 * (low + high);
    (probability_below(target, middle) >= p ? low : high) = middle;
  }
  return at_most ? low : high;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

double two_sided_t(double degrees_of_freedom, double percent) {
  if (!(percent > 0.0 && percent < 100.0) || !(degrees_of_freedom >= kFewestDegreesOfFreedom)) {
    return kNaN;
  }
  const double p = upper_probability(percent);
  if (std::isinf(degrees_of_freedom)) {
    return boost::math::quantile(boost::math::normal_distribution<double, Quiet>(), p);
  }
  return boost::math::quantile(
      boost::math::students_t_distribution<double, Quiet>(degrees_of_freedom), p);
}

std::optional<WrittenValue> written_value(std::string_view text) {
  std::size_t i = 0;
  std::string plain;  // the text with its exponent letter made 'e'
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
  int digits = 0;
  int fraction_digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (is_digit(text[i])) {
      ++digits;
      if (point) ++fraction_digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
    plain += text[i];
  }
  if (digits == 0) return std::nullopt;
  long exponent = 0;
  if (i < text.size()) {
    if (std::string_view("EeDdQq").find(text[i]) == std::string_view::npos) return std::nullopt;
    const std::string_view written = text.substr(i + 1);
    std::size_t k = written.starts_with('+') || written.starts_with('-') ? 1 : 0;
    if (k == written.size()) return std::nullopt;
    for (; k < written.size(); ++k) {
      if (!is_digit(written[k])) return std::nullopt;
      exponent = std::min(exponent * 10 + (written[k] - '0'), 100000L);
    }
    if (written.starts_with('-')) exponent = -exponent;
    plain += 'e';
    plain += std::string(written);
  }
  WrittenValue value;
  value.value = std::strtod(plain.c_str(), nullptr);
  value.half_unit = 0.5 * std::pow(10.0, static_cast<double>(exponent - fraction_digits));
  return value;
}

DegreesRange reproducing_range(const LevelValue& value) {
  const double percent = value.percent;
  const double u_most = 1.0 / kFewestDegreesOfFreedom;
  const double least = t_of_inverse(0.0, percent);
  const double most = t_of_inverse(u_most, percent);
  const double low_target = value.t.value - value.t.half_unit;
  const double high_target = value.t.value + value.t.half_unit;
  if (std::isnan(least) || high_target < least || low_target > most) return {};
  const double u_low =
      low_target <= least ? 0.0 : inverse_reaching(low_target, percent, u_most, false);
  const double u_high =
      high_target >= most ? u_most : inverse_reaching(high_target, percent, u_most, true);
  if (u_low > u_high) return {};
  return {1.0 / u_high, u_low == 0.0 ? kInfinity : 1.0 / u_low};
}

Fit fit_degrees_of_freedom(std::span<const LevelValue> values) {
  Fit fit;
  fit.range = {kFewestDegreesOfFreedom, kInfinity};
  for (const LevelValue& value : values) {
    const DegreesRange range = reproducing_range(value);
    fit.each.push_back(range);
    fit.range.lowest = std::max(fit.range.lowest, range.lowest);
    fit.range.highest = std::min(fit.range.highest, range.highest);
  }
  fit.fits = !values.empty() && !fit.range.empty();
  if (!fit.fits) {
    fit.range = {};
    fit.degrees_of_freedom = kNaN;
    return fit;
  }
  // The middle of the range on the scale of 1 / degrees.
  const double middle = 2.0 / (1.0 / fit.range.lowest + 1.0 / fit.range.highest);
  fit.degrees_of_freedom = middle;
  if (std::isfinite(middle) && middle < 1e9) {
    const double below = std::floor(middle);
    const double above = std::ceil(middle);
    const auto distance = [&](double n) { return std::abs(1.0 / n - 1.0 / middle); };
    double best = kNaN;
    for (const double n : {below, above}) {
      if (n >= kFewestDegreesOfFreedom && fit.range.contains(n) &&
          (std::isnan(best) || distance(n) < distance(best))) {
        best = n;
      }
    }
    if (!std::isnan(best)) fit.degrees_of_freedom = best;
  }
  return fit;
}

}  // namespace floodfreq::student_t
