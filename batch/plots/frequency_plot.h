#pragma once

#include <string>

#include "batch/estimates/site_estimates.h"
#include "batch/input/site_request.h"

namespace floodfreq::batch {

/// Size of a frequency plot, in pixels.
inline constexpr float kPlotWidth = 800.0f;
inline constexpr float kPlotHeight = 620.0f;

/// The frequency curve of an estimated site as an SVG document: peak discharge
/// on a logarithmic axis against annual exceedance probability on a
/// normal-probability axis (each of the eleven return periods marked, with its
/// probability below the plot and its return period above), the estimates
/// joined as a curve over the band of their 90 percent prediction interval, a
/// title naming the site, its region and its characteristics, and a footnote
/// with the proximity outcome and the site's warnings.
std::string frequency_plot_svg(const SiteRequest& site, const SiteEstimates& estimates);

}  // namespace floodfreq::batch
