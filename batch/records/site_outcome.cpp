// The warning codes of a site's records.
#include "batch/records/site_outcome.h"

#include "batch/estimates/site_codes.h"

namespace floodfreq::batch {

std::vector<std::string> record_warnings(const SiteOutcome& outcome) {
  std::vector<std::string> codes = warning_codes(*outcome.estimates);
  if (outcome.plot_failed) codes.emplace_back("plot_failed");
  return codes;
}

}  // namespace floodfreq::batch
