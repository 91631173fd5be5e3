// The warning codes and the region field of a site's records.
#include "record/site_outcome.h"

#include "estimate/regions.h"

namespace floodfreq::record {

void append_record_warnings(std::string& out, const SiteOutcome& outcome,
                            std::string_view separator) {
  // A flag is used, not a test for empty text, because `out` may already hold the earlier part of
  // the record.
  bool first = true;
  for_each_record_warning(outcome, [&](std::string_view code) {
    if (!first) out += separator;
    first = false;
    out += code;
  });
}

void append_estimate_warnings(std::string& out, const api::Estimate& estimate,
                              std::string_view separator) {
  bool first = true;
  // The prefix is empty, so codes come without a region's name. Only this estimate's own list is
  // read: its parts, the place warning and a failed plot are not looked at.
  for_each_estimate_warning(estimate, {}, [&](std::string_view code) {
    if (!first) out += separator;
    first = false;
    out += code;
  });
}

std::string_view region_field(const api::SiteRow& row) {
  if (const RegionDefinition* region = row.region()) return code_text(*region);
  return row.region_text;
}

}  // namespace floodfreq::record
