// The scales of the frequency plots and their ticks.
#include "plot/plot_scales.h"

#include <charconv>
#include <cmath>

namespace floodfreq::plot {
namespace {

// Places discharges on a logarithmic axis whose ends are 1-2-5 values, and writes the text of the
// labels. An axis stores its ends as integer steps, and sequence_step turns a step into a digit
// and a decade whenever a position or a tick is needed. The label functions build their text
// without an axis.
constexpr int kSequenceDigits[] = {1, 2, 5};

// Division in C++ truncates toward zero, so a negative quotient with a remainder is lowered by
// one: -1 by 3 gives -1, not 0, which keeps the index in sequence_step within 0 to 2.
int floor_div(int a, int b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

float log_of(const LogTick& tick) {
  return std::log10(static_cast<float>(tick.digit)) + static_cast<float>(tick.exponent);
}

}  // namespace

float tick_value(const LogTick& tick) {
  return static_cast<float>(tick.digit) * std::pow(10.0f, static_cast<float>(tick.exponent));
}

std::string tick_label(const LogTick& tick) {
  const char digit = static_cast<char>('0' + tick.digit);
  if (tick.exponent < 0) {
    return "0." + std::string(static_cast<std::size_t>(-tick.exponent - 1), '0') + digit;
  }
  std::string digits(1, digit);
  digits.append(static_cast<std::size_t>(tick.exponent), '0');
  std::string label;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come form whole groups of three.
    if (i > 0 && (digits.size() - i) % 3 == 0) label += ',';
    label += digits[i];
  }
  return label;
}

LogTick sequence_step(int step) {
  const int decade = floor_div(step, 3);
  return {kSequenceDigits[step - 3 * decade], decade, false};
}

LogAxis LogAxis::spanning(float low, float high) {
  // Start a decade below, then climb while the next step is still not above.
  int low_step = 3 * (static_cast<int>(std::floor(std::log10(low))) - 1);
  while (tick_value(sequence_step(low_step + 1)) <= low)
    ++low_step;
  // Starting one step above the low end keeps the ends apart even when low equals high, so
  // fraction does not divide by zero: 1000 to 1000 becomes 1000 to 2000.
  int high_step = low_step + 1;
  while (tick_value(sequence_step(high_step)) < high)
    ++high_step;
  return LogAxis(low_step, high_step);
}

float LogAxis::fraction(float value) const {
  const float low = log_of(sequence_step(low_step_));
  const float high = log_of(sequence_step(high_step_));
  return (std::log10(value) - low) / (high - low);
}

std::vector<LogTick> LogAxis::ticks() const {
  const LogTick low = sequence_step(low_step_);
  const LogTick high = sequence_step(high_step_);
  const bool narrow = log_of(high) - log_of(low) <= 2.5f;
  std::vector<LogTick> ticks;
  for (LogTick tick = low; tick.exponent < high.exponent ||
                           (tick.exponent == high.exponent && tick.digit <= high.digit);) {
    tick.labelled = tick.digit == 1 || (narrow && (tick.digit == 2 || tick.digit == 5));
    ticks.push_back(tick);
    if (++tick.digit == 10) {
      tick.digit = 1;
      ++tick.exponent;
    }
  }
  return ticks;
}

std::string exceedance_percent_label(float years) {
  const float percent = 100.0f / years;
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, percent, std::chars_format::fixed, 1);
  std::string label(text, result.ptr);
  if (label.ends_with(".0")) label.resize(label.size() - 2);
  return label;
}

}  // namespace floodfreq::plot
