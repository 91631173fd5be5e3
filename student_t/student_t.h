// The Student's t distribution behind a region's t values: two-sided quantiles
// at any level, and the degrees of freedom that written t values stand for.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace floodfreq::student_t {

/// The fewest degrees of freedom that a fit considers.
inline constexpr double kFewestDegreesOfFreedom = 1.0;

/// The two-sided quantile of Student's t: the t with probability `percent` /
/// 100 between -t and t, for `degrees_of_freedom` degrees of freedom (at least
/// kFewestDegreesOfFreedom; infinity gives the normal distribution). NaN for a
/// `percent` outside (0, 100) or fewer degrees of freedom.
double two_sided_t(double degrees_of_freedom, double percent);

/// A value as a data file writes it: the value, and half the unit of its last
/// written digit, the precision it is written with ("0.681178": 5e-7;
/// "2.0262E+00": 5e-5; "12": 0.5).
struct WrittenValue {
  double value = 0.0;
  double half_unit = 0.0;
};

/// `text`, a free-form real (sign, digits, decimal point, exponent with E, D or
/// Q in either case), as a WrittenValue; nothing when it is not such a number.
std::optional<WrittenValue> written_value(std::string_view text);

/// A t value given for a two-sided level, in percent.
struct LevelValue {
  double percent = 0.0;
  WrittenValue t;
};

/// A closed range of degrees of freedom; `highest` may be infinite. Empty
/// when `lowest` > `highest`.
struct DegreesRange {
  double lowest = 0.0;
  double highest = -1.0;

  bool empty() const { return !(lowest <= highest); }
  bool contains(double degrees) const { return lowest <= degrees && degrees <= highest; }
};

/// The degrees of freedom (from kFewestDegreesOfFreedom on) whose two-sided t
/// at `value.percent` rounds to `value.t` at the precision it is written with:
/// those whose quantile lies within value.t.half_unit of value.t.value. Empty
/// when none does (a t below the normal distribution's, say).
DegreesRange reproducing_range(const LevelValue& value);

/// What a set of t values says about the distribution behind them.
struct Fit {
  /// Whether one number of degrees of freedom reproduces every value.
  bool fits = false;
  /// The degrees of freedom they stand for, when they fit: within `range`, the
  /// whole number nearest the middle of the range on the scale of 1 / degrees
  /// (on which quantiles are nearly linear) when there is one, else that
  /// middle itself; NaN when they do not fit.
  double degrees_of_freedom = 0.0;
  /// The degrees of freedom that reproduce every value (empty when they do
  /// not fit).
  DegreesRange range;
  /// Each value's own reproducing_range, in the order given.
  std::vector<DegreesRange> each;

  /// The two-sided t at `percent` for the fitted degrees of freedom; NaN when
  /// the values do not fit.
  double t_at(double percent) const { return two_sided_t(degrees_of_freedom, percent); }
};

/// Fits one Student's t distribution to `values` (one or more).
Fit fit_degrees_of_freedom(std::span<const LevelValue> values);

}  // namespace floodfreq::student_t
