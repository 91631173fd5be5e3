// Words the page shows for the region table's entries.
#pragma once

#include <string>
#include <string_view>

#include "estimate/regions.h"

namespace floodfreq::web {

/// `label` with a capital first letter: "Drainage area" for "drainage area".
std::string capitalized(std::string_view label);

/// The region's full name, as its line of the region menu gives it
/// ("Appalachian Plateaus and Allegheny Ridges (Rural)").
std::string region_title(const RegionDefinition& region);

/// `value` with the characteristic's unit: "8 sq. mi.", "45 %".
std::string with_unit(float value, const Characteristic& characteristic);

}  // namespace floodfreq::web
