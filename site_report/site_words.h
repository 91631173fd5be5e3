// The words of a site page: warnings, the proximity outcome, methods and probabilities.
#pragma once

#include <string>
#include <string_view>

#include "api/site_answer.h"

namespace floodfreq::site_report {

/// A warning of an estimate as a sentence ("Forest cover, 95 percent, lies
/// outside the range of the basins behind the equations, 2 to 90 percent.").
/// `station` is the station as typed.
std::string warning_words(const api::Warning& warning, std::string_view station);

/// The proximity outcome of an estimate as a sentence; `station` as typed.
std::string proximity_words(const api::Estimate& estimate, std::string_view station);

/// "Regression", "Adjusted" or "Weighted".
std::string_view method_words(api::RowMethod method);

/// The region of an estimate: "Region PR, Piedmont Rural", or for a basin
/// across regions "Regions PR 70% + WC 30%".
std::string region_words(const api::Estimate& estimate);

/// A characteristic's label with a capital first letter ("Drainage area").
std::string capitalized(std::string_view label);

}  // namespace floodfreq::site_report
