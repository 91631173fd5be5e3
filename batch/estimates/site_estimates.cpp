// One site's estimates in the batch, computed as the console program computes them.
#include "batch/estimates/site_estimates.h"

#include "estimate/math_failure.h"
#include "textio/shortest_text.h"

namespace floodfreq::batch {
namespace {

// "log10: SING error": the function and the kind of a math failure.
std::string failure_reason(const MathFailure& failure) {
  std::string reason(function_name(failure.function));
  reason += ": ";
  reason += kind_name(failure.kind);
  reason += " error";
  return reason;
}

// Why the site cannot be estimated: a characteristic with no logarithm, or an
// estimate out of range.
std::string failure_message(const SiteRow& site, const MathFailure& failure) {
  if (failure.where.step != EstimateStep::Characteristic) {
    return "the estimate is out of range (" + failure_reason(failure) + ")";
  }
  const std::size_t c = static_cast<std::size_t>(failure.where.characteristic);
  return std::string(site.region->asked()[c].column) + " " +
         shortest_text(site.characteristics[c]) + " has no logarithm (" + failure_reason(failure) +
         ")";
}

}  // namespace

bool estimate_site(const SiteRow& site, const RegionModel& model, const api::StationTable& table,
                   SiteEstimates& estimates, std::string& error) {
  const RegionDefinition& region = *site.region;
  api::TableStations stations(table);
  const ProximityAdjustment proximity =
      site.station
          ? ProximityAdjustment(stations, *site.station, region.code[0], site.characteristics[0])
          : ProximityAdjustment();
  try {
    SiteEstimate estimate(region, model, site.characteristics, proximity);
    for (int i = 0; i < kReturnPeriodCount; ++i) {
      estimates.rows[static_cast<std::size_t>(i)] = estimate.estimate(i);
    }
    estimates.proximity = estimate.proximity().status();
    estimates.beyond_observed = estimate.beyond_observed();
    estimates.negative_leverage_count = estimate.negative_leverage_count();
  } catch (const MathFailure& failure) {
    error = failure_message(site, failure);
    return false;
  }
  estimates.range = range_warnings(region, site.characteristics);
  return true;
}

}  // namespace floodfreq::batch
