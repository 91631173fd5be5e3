// The checks of a region's model as a whole: its discharges over the observed
// ranges of the characteristics, and its t values against one Student's t
// distribution.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "check/file_text.h"
#include "check/finding.h"
#include "data/region_model.h"
#include "estimate/regions.h"
#include "textio/free_form.h"

namespace floodfreq::check {

/// Discharges, in cubic feet per second, outside which a model's estimates
/// are taken as absurd.
inline constexpr float kSmallestDischarge = 1e-3f;
inline constexpr float kLargestDischarge = 1e7f;

/// The most that the slope of a frequency curve (the rise of the log discharge
/// per unit of the standard normal deviate) may grow or shrink from one step
/// between return periods to the next: a smooth curve changes it little, a
/// mistyped coefficient makes a sharp bend.
inline constexpr double kSharpestBend = 3.0;

/// Estimates, with `model` as a session loads it, sites at the centre of the
/// observed ranges of `region`'s characteristics (the middle of each range on
/// the logarithmic scale of the equations) and at every corner of those
/// ranges, and warns of a return period whose discharge is not above the one
/// before it, or lies outside kSmallestDischarge to kLargestDischarge, or sits
/// at a sharp bend of the frequency curve (beyond kSharpestBend), at the place
/// of that return period's first coefficient (`coefficients`); an
/// estimate that fails (a session would end there with a math error report)
/// is an error. A characteristic whose range the region table does not give
/// enters only the standard deviation, never the discharge, and is taken as 1.
void check_discharges(const RegionDefinition& region, const RegionModel& model,
                      const std::array<FreeValuePlace, kReturnPeriodCount>& coefficients,
                      FileFindings& findings);

/// Whether this build fits t values to a Student's t distribution (it needs
/// the Student's t library, built with Boost.Math).
bool t_fit_available();

/// The line on the error stream of a checker built without the fit.
inline constexpr std::string_view kNoTFitNote =
    "floodfreq-check: note: the t values are not checked against one Student's t distribution: "
    "this floodfreq-check was built without Boost.Math\n";

/// Warns when the four t values of region `region`, written at `places` of
/// `text` (50, 67, 90 and 95 percent), fit no one Student's t distribution at
/// the precision they are written with. Does nothing in a build without the
/// fit (see t_fit_available) or when a value cannot be read as a number.
void check_t_fit(std::span<const FreeValuePlace> places, const FileText& text,
                 std::string_view region, FileFindings& findings);

}  // namespace floodfreq::check
