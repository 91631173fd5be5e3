// The short codes of a site's proximity outcome and warnings, as the records write them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "batch/estimates/site_estimates.h"

namespace floodfreq::batch {

/// The short code of a proximity outcome: "not_asked", "adjusted",
/// "unknown_station" or "area_too_different".
std::string_view proximity_code(ProximityStatus status);

/// The short codes of a site's warnings, in the order of the report's closing
/// lines: "beyond_observed_data", "negative_leverage:N" (N return periods) and
/// one "<column>_out_of_range" per characteristic outside the observed range
/// (drainage_area_out_of_range, land_slope_out_of_range, ...).
std::vector<std::string> warning_codes(const SiteEstimates& estimates);

}  // namespace floodfreq::batch
