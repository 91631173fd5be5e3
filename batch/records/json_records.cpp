#include "batch/records/json_records.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "batch/estimates/site_codes.h"
#include "batch/records/number_text.h"
#include "batch/records/record_fields.h"

namespace floodfreq::batch {
namespace {

using Json = nlohmann::ordered_json;

// The number that `text` (from number_text) shows: a whole number for a field
// of no decimals, null for NaN and the infinities.
Json json_number(std::string_view text, int decimals) {
  if (!is_finite_text(text)) return nullptr;
  const char* const first = text.data();
  const char* const last = text.data() + text.size();
  if (decimals == 0) {
    std::int64_t whole = 0;
    const auto result = std::from_chars(first, last, whole);
    if (result.ec == std::errc() && result.ptr == last) return whole;
  }
  double value = 0.0;  // a JSON number is a double: the nearest one writes back as these digits
  std::from_chars(first, last, value);
  return value;
}

Json leading_fields(const SiteRequest& site) {
  Json record = Json::object();
  record["site"] = site.id;
  record["line"] = site.line;
  record["region"] = region_field(site);
  return record;
}

Json estimate_record(const SiteOutcome& outcome, const EstimateRow& row, const Json& warnings) {
  Json record = leading_fields(outcome.site);
  NumberText room;
  for (const NumericField& field : kNumericFields) {
    record[std::string(field.name)] =
        json_number(number_text(field.value(row), field.decimals, room), field.decimals);
  }
  record["proximity"] = proximity_code(outcome.estimates->proximity);
  record["station"] = outcome.site.station ? Json(*outcome.site.station) : Json(nullptr);
  record["warnings"] = warnings;
  return record;
}

Json error_record(const SiteOutcome& outcome) {
  Json record = leading_fields(outcome.site);
  record["error"] = outcome.error;
  return record;
}

void append_record(std::string& out, const Json& record) {
  out += record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void JsonRecordWriter::begin(std::string& out) {
  out += "[";
}

void JsonRecordWriter::separate(std::string& out) {
  out += first_ ? "\n" : ",\n";
  first_ = false;
}

void JsonRecordWriter::site(std::string& out, const SiteOutcome& outcome) {
  if (outcome.estimates == nullptr) {
    separate(out);
    append_record(out, error_record(outcome));
    return;
  }
  const Json warnings = record_warnings(outcome);
  for (const EstimateRow& row : outcome.estimates->rows) {
    separate(out);
    append_record(out, estimate_record(outcome, row, warnings));
  }
}

void JsonRecordWriter::end(std::string& out) {
  out += first_ ? "]\n" : "\n]\n";
}

}  // namespace floodfreq::batch
