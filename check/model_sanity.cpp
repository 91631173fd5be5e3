// A region's discharges over its observed ranges, and the Student's t fit of
// its t values.
#include "check/model_sanity.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "check/model_checks.h"
#include "check/wording.h"
#include "estimate/math_failure.h"
#include "estimate/return_periods.h"
#include "estimate/site_estimate.h"
#include "textio/listing.h"
#if FLOODFREQ_HAVE_STUDENT_T
#include "student_t/student_t.h"
#endif

namespace floodfreq::check {
namespace {

// A number in `digits` significant digits.
std::string rounded(double value, int digits) {
  // The callers here ask for at most 4 digits, as in "-1.234e-308" with its 11 characters, so 32
  // leave ample room.
  char text[32];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
  return std::string(text, result.ptr);
}

// A value on the scale the equations use, and back.
double to_scale(Transform transform, double value) {
  // The second form adds 1 before the logarithm, so a value of 0 maps to 0 instead of having no
  // logarithm; from_scale takes the 1 off again.
  return transform == Transform::Log10 ? std::log10(value) : std::log10(1.0 + value);
}
double from_scale(Transform transform, double scaled) {
  const double value = std::pow(10.0, scaled);
  return transform == Transform::Log10 ? value : value - 1.0;
}

// One site of the checks: its characteristics, and how the findings name it.
struct Point {
  Characteristics characteristics{};
  std::string name;
};

// The centre and the corners of the observed ranges of `region`.
std::vector<Point> points_of(const RegionDefinition& region) {
  const auto asked = region.asked();
  std::vector<std::size_t> ranged;
  Point centre;
  for (std::size_t c = 0; c < asked.size(); ++c) {
    const Characteristic& characteristic = asked[c];
    // A characteristic without a checked range keeps this 1 in the centre and, as the corners are
    // copies of the centre, in them too.
    centre.characteristics[c] = 1.0f;
    if (!characteristic.range_checked) continue;
    ranged.push_back(c);
    // The middle is taken on the transformed scale: a Log10 range of 1 to 100 has its centre at
    // 10, not at 50.5.
    const double middle = 0.5 * (to_scale(characteristic.transform, characteristic.low) +
                                 to_scale(characteristic.transform, characteristic.high));
    centre.characteristics[c] = static_cast<float>(from_scale(characteristic.transform, middle));
  }
  // Names only the characteristics that have a range, so the fixed 1 of the others does not show
  // up in a finding.
  const auto describe = [&](const Point& point) {
    std::vector<std::string> parts;
    for (const std::size_t c : ranged) {
      parts.push_back(std::string(asked[c].label) + " " + rounded(point.characteristics[c], 4) +
                      " " + std::string(asked[c].unit.words));
    }
    return listing(parts, " and ");
  };
  std::vector<Point> points;
  centre.name = "at the centre of the observed ranges of region " + std::string(code_text(region)) +
                " (" + describe(centre) + ")";
  points.push_back(centre);
  // Each bit of corner picks the high or the low end of one range, so n ranges give 2^n corners.
  // With two ranges, corner 2 (binary 10) is low in the first and high in the second.
  for (std::size_t corner = 0; corner < (std::size_t{1} << ranged.size()); ++corner) {
    Point point = centre;
    for (std::size_t k = 0; k < ranged.size(); ++k) {
      const Characteristic& characteristic = asked[ranged[k]];
      point.characteristics[ranged[k]] =
          (corner >> k) & 1 ? characteristic.high : characteristic.low;
    }
    point.name = "at the corner of the observed ranges of region " +
                 std::string(code_text(region)) + " with " + describe(point);
    points.push_back(point);
  }
  return points;
}

// What failed in an estimate, for people: "exp overflows in the standard
// error in percent".
std::string failure_text(const MathFailure& failure) {
  std::string text(function_name(failure.function));
  switch (failure.kind) {
    case MathKind::Singularity:
      text += " of zero";
      break;
    case MathKind::Domain:
      text += " of a negative number";
      break;
    case MathKind::Overflow:
      text += " overflows";
      break;
  }
  switch (failure.where.step) {
    case EstimateStep::Characteristic:
      return text + " in a characteristic";
    case EstimateStep::StandardError:
      return text + " in the standard error";
    case EstimateStep::StandardErrorPercent:
      return text + " in the standard error in percent";
    case EstimateStep::PredictionInterval:
      return text + " in the prediction intervals";
    case EstimateStep::GagedWeighting:
      return text + " in the weighting with a gaged estimate";
    // Leaves the switch instead of returning, so that the function ends in a return on every path.
    case EstimateStep::ProximityAdjustment:
      break;
  }
  return text + " in the proximity adjustment";
}

std::string cfs(float discharge) {
  return rounded(discharge, 4) + " cfs";
}

// The first finding of one kind at one return period, and at how many points
// it was found.
struct Seen {
  std::string message;
  int points = 0;

  // Keeps the text of the first point and only counts the later ones, so a fault that shows at
  // many points still makes one finding.
  void add(const std::string& text) {
    if (points++ == 0) message = text;
  }
};

using Discharges = std::array<float, kReturnPeriodCount>;

// The slope of the frequency curve from return period j to j + 1: the rise of
// the log discharge per unit of the standard normal deviate.
double slope(const Discharges& discharge, std::size_t j) {
  // Needs j + 1 to be a valid index. The result serves as a divisor in check_discharges, which
  // therefore calls this only for curves that rise at each step.
  return (std::log10(static_cast<double>(discharge[j + 1])) -
          std::log10(static_cast<double>(discharge[j]))) /
         (static_cast<double>(kReturnPeriods[j + 1].deviate) - kReturnPeriods[j].deviate);
}

// How far the log discharge of return period j lies from the line through its
// two nearest neighbours on the curve, in log units.
double off_the_line(const Discharges& discharge, std::size_t j) {
  // An inner return period is held against the one before and the one after it. The first and last
  // have neighbours on one side only, so the line through the nearest two is extended to them.
  const std::size_t last = kReturnPeriodCount - 1;
  const std::size_t a = j == 0 ? 1 : (j == last ? last - 2 : j - 1);
  const std::size_t b = j == 0 ? 2 : (j == last ? last - 1 : j + 1);
  const auto z = [](std::size_t i) { return static_cast<double>(kReturnPeriods[i].deviate); };
  const auto y = [&](std::size_t i) { return std::log10(static_cast<double>(discharge[i])); };
  // Interpolates the log discharge along the deviate: with 2 at a, 3 at b and j halfway between
  // them the line gives 2.5, and an actual 2.7 is 0.2 off.
  const double on_line = y(a) + (y(b) - y(a)) * (z(j) - z(a)) / (z(b) - z(a));
  return std::abs(y(j) - on_line);
}

// The return period at a sharp bend of the curve, between the slopes into and
// out of return period `bend`: of the three return periods whose discharges
// make the bend, the one farthest off the line of its neighbours.
std::size_t suspect_of_bend(const Discharges& discharge, std::size_t bend) {
  // The caller passes only inner return periods, so bend - 1 and bend + 1 exist. The strict
  // comparison below keeps the bend itself on a tie.
  std::size_t suspect = bend;
  for (const std::size_t j : {bend - 1, bend + 1}) {
    if (off_the_line(discharge, j) > off_the_line(discharge, suspect)) suspect = j;
  }
  return suspect;
}

}  // namespace

// Estimates the discharges at each point and collects what is wrong by kind and return period,
// reporting only after the last point. A return period thus gets at most one finding of each kind,
// however many points show it. A point whose estimate fails skips the remaining checks, and one
// with discharges out of range or not rising is not tested for bends.
void check_discharges(const RegionDefinition& region, const RegionModel& model,
                      const std::array<FreeValuePlace, kReturnPeriodCount>& coefficients,
                      FileFindings& findings) {
  const std::vector<Point> points = points_of(region);
  std::array<Seen, kReturnPeriodCount> not_rising;
  std::array<Seen, kReturnPeriodCount> out_of_range;
  std::array<Seen, kReturnPeriodCount> bent;
  std::array<Seen, kReturnPeriodCount> fails;
  for (const Point& point : points) {
    Discharges discharge{};
    // Declared outside the try block so that the handler can still see which return period was
    // under way.
    int i = 0;
    try {
      SiteEstimate estimate(region, model, point.characteristics, ProximityAdjustment());
      for (; i < kReturnPeriodCount; ++i)
        discharge[static_cast<std::size_t>(i)] = estimate.estimate(i).discharge;
    } catch (const MathFailure& failure) {
      // A failure that names no return period is filed under the one under way, which is the first
      // if the constructor failed.
      const int period = failure.where.return_period >= 0 ? failure.where.return_period : i;
      fails[static_cast<std::size_t>(period)].add(
          point.name + ", the estimate of " + period_text(period) + " fails (" +
          failure_text(failure) + "): a session ends there with a math error report");
      continue;
    }
    bool sound = true;
    for (std::size_t j = 0; j < kReturnPeriodCount; ++j) {
      const float q = discharge[j];
      const int period = static_cast<int>(j);
      // The negated form also catches NaN, which fails both comparisons; the test for rising below
      // is negated for the same reason.
      if (!(q >= kSmallestDischarge && q <= kLargestDischarge)) {
        sound = false;
        out_of_range[j].add(point.name + ", the discharge of " + period_text(period) + " is " +
                            cfs(q) + ", outside " + rounded(kSmallestDischarge, 4) + " to " +
                            rounded(kLargestDischarge, 4) + " cfs");
      }
      if (j > 0 && !(q > discharge[j - 1])) {
        sound = false;
        not_rising[j].add(point.name + ", the discharge of " + period_text(period) + ", " + cfs(q) +
                          ", is not above that of " + period_text(period - 1) + ", " +
                          cfs(discharge[j - 1]));
      }
    }
    // Such a curve is already reported, and its slopes may be 0, negative or undefined, so their
    // ratio would mean nothing.
    if (!sound) continue;
    for (std::size_t bend = 1; bend + 1 < kReturnPeriodCount; ++bend) {
      const double change = slope(discharge, bend) / slope(discharge, bend - 1);
      // The limit works alike in both directions: if kSharpestBend were 4, a slope could grow to 4
      // times or shrink to a quarter of the one before.
      if (change <= kSharpestBend && change >= 1.0 / kSharpestBend) continue;
      const std::size_t suspect = suspect_of_bend(discharge, bend);
      const int at = static_cast<int>(bend);
      // Filed under the suspect, which may be a neighbour of the bend, so the finding points at
      // the coefficients of the discharge that stands out; the message names both.
      bent[suspect].add(point.name + ", the frequency curve bends sharply at " + period_text(at) +
                        " (its slope, the rise of the log discharge per unit "
                        "of the normal deviate, changes by a factor of " +
                        rounded(change, 3) + " there): the discharge of " +
                        period_text(static_cast<int>(suspect)) + ", " + cfs(discharge[suspect]) +
                        ", lies farthest off the curve of its neighbours");
      // One wrong discharge disturbs the slopes on both its sides and can bend the curve at its
      // neighbours too, so a point reports only its first bend.
      break;
    }
  }
  const auto report = [&](const std::array<Seen, kReturnPeriodCount>& seen, const char* code,
                          Severity severity = Severity::Warning) {
    for (std::size_t j = 0; j < kReturnPeriodCount; ++j) {
      if (seen[j].points == 0) continue;
      std::string message = seen[j].message;
      // The message already tells of one point, so the rest are counted: a fault at 3 of 5 sites
      // adds "2 more of the 5 sites checked".
      if (seen[j].points > 1) {
        message += " (and so at " + std::to_string(seen[j].points - 1) + " more of the " +
                   std::to_string(points.size()) + " sites checked)";
      }
      findings.add(place_of(coefficients[j]), severity, code, message);
    }
  };
  // A failed estimate is the one error here, as it ends a session; the other kinds keep the
  // default severity, a warning.
  report(fails, "estimate-fails", Severity::Error);
  report(not_rising, "discharge-not-rising");
  report(out_of_range, "discharge-out-of-range");
  report(bent, "discharge-curve-bent");
}

#if FLOODFREQ_HAVE_STUDENT_T

// Held as a double so that a written value too large for single precision can be compared without
// converting it first.
constexpr double kLargestFloat = std::numeric_limits<float>::max();

// The value whose degrees of freedom agree with the fewest of the others' (the
// first of them on a tie): where a finding on t values that do not fit points.
std::size_t odd_one_out(const std::vector<student_t::DegreesRange>& ranges) {
  std::size_t odd = 0;
  int fewest = std::numeric_limits<int>::max();
  for (std::size_t k = 0; k < ranges.size(); ++k) {
    int agreeing = 0;
    for (std::size_t other = 0; other < ranges.size(); ++other) {
      // Two ranges agree if they share at least one point, their ends included; an empty range
      // agrees with none. With 10 to 12, 11 to 14, 30 to 40 and 11 to 13, the third agrees with no
      // other and index 2 is returned.
      const bool overlap = !ranges[k].empty() && !ranges[other].empty() &&
                           ranges[k].lowest <= ranges[other].highest &&
                           ranges[other].lowest <= ranges[k].highest;
      if (other != k && overlap) ++agreeing;
    }
    if (agreeing < fewest) {
      fewest = agreeing;
      odd = k;
    }
  }
  return odd;
}

// Settled when the program is built, by FLOODFREQ_HAVE_STUDENT_T; main asks it whether to print
// the note that the fit is left out.
bool t_fit_available() {
  return true;
}

// Works from the digits in the file and not from the model's floats, because the precision a value
// is written with decides which degrees of freedom it allows. It needs all four values, and ends
// without a finding as soon as one cannot be used.
void check_t_fit(std::span<const FreeValuePlace> places, const FileText& text,
                 std::string_view region, FileFindings& findings) {
  constexpr std::array<double, 4> kLevels = {50, 67, 90, 95};
  std::array<student_t::LevelValue, 4> values;
  std::array<std::string_view, 4> written;
  for (std::size_t k = 0; k < values.size(); ++k) {
    const FreeValuePlace& place = places[k];
    const std::string_view line = text.line(place.line);
    // Columns count from 1: column 9 with length 4 covers the bytes at offsets 8 to 11 and needs a
    // line of at least 12. Column 0 is ruled out before 1 is taken from it.
    if (place.length == 0 || place.column == 0 || place.column - 1 + place.length > line.size()) {
      return;
    }
    written[k] = line.substr(place.column - 1, place.length);
    const auto value = student_t::written_value(written[k]);
    // A value that is not a positive single-precision number has its own finding.
    if (!value || !(value->value > 0.0) || !(value->value <= kLargestFloat)) return;
    values[k] = {kLevels[k], *value};
  }
  const student_t::Fit fit = student_t::fit_degrees_of_freedom(values);
  if (fit.fits) return;
  std::vector<std::string> stands;
  for (std::size_t k = 0; k < values.size(); ++k) {
    const student_t::DegreesRange& range = fit.each[k];
    std::string degrees;
    if (range.empty()) {
      degrees = "no degrees of freedom";
    } else if (std::isinf(range.highest)) {
      // The t distribution tends to the normal one as its degrees of freedom grow, so a value
      // close to the normal limit sets no upper bound.
      degrees = rounded(range.lowest, 4) + " degrees of freedom or more";
    } else if (rounded(range.lowest, 4) == rounded(range.highest, 4)) {
      // The ends are compared as printed: 29.996 and 30.004 both round to 30, and a range would
      // read "30 to 30".
      degrees = "about " + rounded(range.lowest, 4) + " degrees of freedom";
    } else {
      degrees =
          rounded(range.lowest, 4) + " to " + rounded(range.highest, 4) + " degrees of freedom";
    }
    stands.push_back("the " + rounded(kLevels[k], 2) + " percent value " + std::string(written[k]) +
                     " for " + degrees);
  }
  // The four values share one finding, placed at the value that agrees with the fewest others,
  // while the message lists them all.
  findings.warning(place_of(places[odd_one_out(fit.each)]), "t-values-inconsistent",
                   "the t values of region " + std::string(region) +
                       " fit no one Student's t distribution at the precision they are written "
                       "with: " +
                       listing(stands, " and ") +
                       "; a value is likely mistyped, or the values come from different tables");
}

#else

bool t_fit_available() {
  return false;
}

// Keeps the signature of the full check, so callers need no condition of their own; it adds no
// finding.
void check_t_fit(std::span<const FreeValuePlace>, const FileText&, std::string_view,
                 FileFindings&) {}

#endif

}  // namespace floodfreq::check
