#include "batch/estimates/site_estimates.h"

#include <charconv>

#include "batch/input/site_columns.h"
#include "textio/run_end.h"

namespace floodfreq::batch {
namespace {

// The last line of a math failure report ("- log10: SING error"), without its dash.
std::string failure_reason(const RunEnd& end) {
  std::string_view report = end.report;
  while (report.ends_with('\n'))
    report.remove_suffix(1);
  report = report.substr(report.rfind('\n') + 1);
  if (report.starts_with("- ")) report.remove_prefix(2);
  return std::string(report);
}

std::string value_text(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Names the first characteristic whose transform fails, the one that stopped
// the site's preparation.
std::string characteristic_failure(const SiteRequest& site, const RunEnd& end) {
  const RegionDefinition& region = *site.region;
  const auto columns = region_characteristic_columns(region);
  for (std::size_t c = 0; c < region.asked().size(); ++c) {
    try {
      transformed(region.asked()[c].transform, site.characteristics[c]);
    } catch (const RunEnd&) {
      return std::string(kCharacteristicColumns[columns[c]].name) + " " +
             value_text(site.characteristics[c]) + " has no logarithm (" + failure_reason(end) +
             ")";
    }
  }
  return "a characteristic has no logarithm (" + failure_reason(end) + ")";
}

}  // namespace

bool estimate_site(const SiteRequest& site, const RegionModel& model, StationSource& stations,
                   SiteEstimates& estimates, std::string& error) {
  const RegionDefinition& region = *site.region;
  const ProximityRequest proximity{site.station ? Requested : NotAsked, site.station.value_or(0),
                                   &stations};
  try {
    SiteEstimate estimate(region, model, site.characteristics, proximity);
    try {
      for (int i = 0; i < kReturnPeriodCount; ++i) {
        estimates.rows[static_cast<std::size_t>(i)] = estimate.estimate(i);
      }
    } catch (const RunEnd& end) {
      error = "the estimate is out of range (" + failure_reason(end) + ")";
      return false;
    }
    estimates.proximity = estimate.proximity_status();
    estimates.beyond_observed = estimate.beyond_observed();
    estimates.negative_leverage_count = estimate.negative_leverage_count();
  } catch (const RunEnd& end) {
    error = characteristic_failure(site, end);
    return false;
  }
  estimates.range = range_warnings(region, site.characteristics);
  return true;
}

}  // namespace floodfreq::batch
