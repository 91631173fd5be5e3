// One site's estimates in the batch: the eleven rows and what the report's closing lines tell.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "api/station_table.h"
#include "batch/input/site_row.h"
#include "data/region_model.h"
#include "data/station_ratio.h"
#include "estimate/site_estimate.h"

namespace floodfreq::batch {

/// Everything the report of one site shows: the eleven rows and what the
/// closing lines tell.
struct SiteEstimates {
  std::array<EstimateRow, kReturnPeriodCount> rows{};
  /// The proximity status after the last return period.
  ProximityStatus proximity = ProximityStatus::NotAsked;
  bool beyond_observed = false;
  std::int32_t negative_leverage_count = 0;
  RangeWarnings range;
};

/// Estimates `site` (which must be ok()) with its region's `model`, looking
/// its station up in `stations`, exactly as the console program estimates a
/// site typed with the same answers. False, with `error` saying why, when the
/// estimate fails as the console program's run would end: a characteristic
/// with no logarithm, or an arithmetic result out of range.
bool estimate_site(const SiteRow& site, const RegionModel& model, const api::StationTable& table,
                   SiteEstimates& estimates, std::string& error);

}  // namespace floodfreq::batch
