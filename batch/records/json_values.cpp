#include "batch/records/json_values.h"

#include <charconv>

#include "batch/estimates/site_codes.h"
#include "batch/records/number_text.h"
#include "batch/records/record_fields.h"
#include "batch/records/record_writer.h"

namespace floodfreq::batch {

Json json_number(float value, int decimals) {
  NumberText room;
  const std::string_view text = number_text(value, decimals, room);
  if (!is_finite_text(text)) return nullptr;
  const char* const first = text.data();
  const char* const last = text.data() + text.size();
  if (decimals == 0) {
    std::int64_t whole = 0;
    const auto result = std::from_chars(first, last, whole);
    if (result.ec == std::errc() && result.ptr == last) return whole;
  }
  double number = 0.0;  // a JSON number is a double: the nearest one writes back as these digits
  std::from_chars(first, last, number);
  return number;
}

void add_provenance(Json& object, const Provenance& provenance) {
  object["program"] = {{"name", provenance.program}, {"version", provenance.version}};
  Json files = Json::array();
  for (const DataFileDigest& file : provenance.data)
    files.push_back(
        {{"path", file.path}, {"sha256", file.sha256.empty() ? Json(nullptr) : Json(file.sha256)}});
  object["data"] = files;
}

Json json_inputs(const SiteRequest& site, const SiteColumns& columns) {
  Json inputs = Json::object();
  for (std::size_t c = 0; c < columns.names.size() && c < site.inputs.size(); ++c)
    inputs[columns.names[c]] = site.inputs[c];
  return inputs;
}

namespace {

// The estimate of one return period.
Json estimate_object(const EstimateRow& row) {
  Json estimate = Json::object();
  for (std::size_t k = 0; k < kLeadingNumbers; ++k) {
    const NumericField& field = kNumericFields[k];
    estimate[std::string(field.name)] = json_number(field.value(row), field.decimals);
  }
  Json intervals = Json::object();
  for (std::size_t i = 0; i < kIntervalPercents.size(); ++i) {
    const NumericField& lower = kNumericFields[kLeadingNumbers + 2 * i];
    const NumericField& upper = kNumericFields[kLeadingNumbers + 2 * i + 1];
    intervals[std::string(kIntervalPercents[i])] = {json_number(lower.value(row), lower.decimals),
                                                    json_number(upper.value(row), upper.decimals)};
  }
  estimate["intervals"] = intervals;
  return estimate;
}

}  // namespace

Json site_object(const SiteOutcome& outcome, const SiteColumns& columns) {
  const SiteRequest& site = outcome.site;
  const SiteEstimates* estimates = outcome.estimates;
  Json object = Json::object();
  object["site"] = site.id;
  object["line"] = site.line;
  object["region"] = region_field(site);
  object["inputs"] = json_inputs(site, columns);
  object["station"] = site.station_text.empty() ? Json(nullptr) : Json(site.station_text);
  object["proximity"] = estimates ? Json(proximity_code(estimates->proximity)) : Json(nullptr);
  object["warnings"] = estimates ? Json(record_warnings(outcome)) : Json::array();
  object["error"] = estimates ? Json(nullptr) : Json(outcome.error);
  Json rows = Json::array();
  if (estimates) {
    for (const EstimateRow& row : estimates->rows)
      rows.push_back(estimate_object(row));
  }
  object["estimates"] = rows;
  return object;
}

std::string json_text(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace floodfreq::batch
