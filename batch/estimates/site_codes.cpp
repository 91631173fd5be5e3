#include "batch/estimates/site_codes.h"

#include "batch/input/site_columns.h"

namespace floodfreq::batch {

std::string_view proximity_code(ProximityStatus status) {
  switch (status) {
    case NotAsked:
      return "not_asked";
    case Requested:
      return "adjusted";
    case StationUnknown:
      return "unknown_station";
    case AreaTooDifferent:
      return "area_too_different";
  }
  return "not_asked";
}

std::vector<std::string> warning_codes(const SiteRequest& site, const SiteEstimates& estimates) {
  std::vector<std::string> codes;
  if (estimates.beyond_observed) codes.emplace_back("beyond_observed_data");
  if (estimates.negative_leverage_count > 0) {
    codes.push_back("negative_leverage:" + std::to_string(estimates.negative_leverage_count));
  }
  const RegionDefinition& region = *site.region;
  const auto columns = region_characteristic_columns(region);
  for (int w = 0; w < estimates.range.count; ++w) {
    const std::string_view text = estimates.range.texts[static_cast<std::size_t>(w)];
    for (std::size_t c = 0; c < region.asked().size(); ++c) {
      if (region.asked()[c].warning == text) {
        codes.push_back(std::string(kCharacteristicColumns[columns[c]].name) + "_out_of_range");
        break;
      }
    }
  }
  return codes;
}

}  // namespace floodfreq::batch
