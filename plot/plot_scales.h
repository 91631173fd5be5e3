// The scales of the frequency plots: the logarithmic discharge axis and the probability axis.
#pragma once

#include <string>
#include <vector>

namespace floodfreq::plot {

/// One value on a logarithmic axis: `digit` (1 to 9) times ten to `exponent`.
struct LogTick {
  int digit;
  int exponent;
  /// Whether the tick carries a label (otherwise it is a minor grid line).
  bool labelled = false;
};

/// The value of `tick` as a number.
float tick_value(const LogTick& tick);

/// The label of `tick`, written out with thousands separators ("2,000",
/// "100,000", "0.05").
std::string tick_label(const LogTick& tick);

/// A logarithmic axis whose ends are values of the 1-2-5 sequence (..., 50,
/// 100, 200, 500, 1000, ...).
class LogAxis {
 public:
  /// The shortest such axis that holds `low` to `high` (both positive and
  /// finite, low <= high); it spans at least one step of the sequence.
  static LogAxis spanning(float low, float high);
  /// The axis from 1 to 10, for a plot with nothing on it.
  LogAxis() = default;

  /// Where `value` lies, from 0 at the low end to 1 at the high end.
  float fraction(float value) const;

  /// Its ticks from end to end: every 1 to 9 times a power of ten; the powers
  /// of ten labelled, and 2 and 5 times them too when the axis spans no more
  /// than two and a half decades.
  std::vector<LogTick> ticks() const;

  /// The values at its ends, as steps of the 1-2-5 sequence counted from 1.
  int low_step() const { return low_step_; }
  int high_step() const { return high_step_; }

 private:
  LogAxis(int low_step, int high_step) : low_step_(low_step), high_step_(high_step) {}

  int low_step_ = 0;
  int high_step_ = 3;
};

/// The annual exceedance probability of return period `years` in percent, to
/// one decimal without a trailing ".0", as the probability axis labels it:
/// "80", "66.7", "0.2".
std::string exceedance_percent_label(float years);

/// Step `step` of the 1-2-5 sequence (0 is 1, 1 is 2, 2 is 5, 3 is 10, -1 is 0.5).
LogTick sequence_step(int step);

}  // namespace floodfreq::plot
