// The short codes of proximity outcomes and warnings.
#include "batch/estimates/site_codes.h"

namespace floodfreq::batch {

std::string_view proximity_code(ProximityStatus status) {
  switch (status) {
    case ProximityStatus::NotAsked:
      return "not_asked";
    case ProximityStatus::Adjusted:
      return "adjusted";
    case ProximityStatus::UnknownStation:
      return "unknown_station";
    case ProximityStatus::AreaTooDifferent:
      return "area_too_different";
  }
  // Reached only by a value that is no enumerator; with no default case above, a compiler can warn
  // when a new status lacks its code.
  return "not_asked";
}

std::vector<std::string> warning_codes(const SiteEstimates& estimates) {
  std::vector<std::string> codes;
  if (estimates.beyond_observed) codes.emplace_back("beyond_observed_data");
  // The count joins the code after a colon, so 11 gives "negative_leverage:11", while zero adds no
  // code at all.
  if (estimates.negative_leverage_count > 0) {
    codes.push_back("negative_leverage:" + std::to_string(estimates.negative_leverage_count));
  }
  for (const Characteristic* characteristic : estimates.range.outside()) {
    codes.emplace_back(characteristic->warning_code);
  }
  return codes;
}

}  // namespace floodfreq::batch
