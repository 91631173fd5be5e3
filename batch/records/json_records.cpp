#include "batch/records/json_records.h"

#include <array>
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

void JsonRecordWriter::estimates(std::string& out, const SiteRequest& site,
                                 const SiteEstimates& estimates) {
  // One object serves the site's eleven records: only its numbers change.
  Json record = leading_fields(site);
  std::array<Json*, kNumericFields.size()> numbers{};
  for (std::size_t k = 0; k < kNumericFields.size(); ++k) {
    record[std::string(kNumericFields[k].name)] = nullptr;
  }
  record["proximity"] = proximity_code(estimates.proximity);
  record["station"] = site.station ? Json(*site.station) : Json(nullptr);
  record["warnings"] = warning_codes(site, estimates);
  for (std::size_t k = 0; k < kNumericFields.size(); ++k) {
    numbers[k] = &record[std::string(kNumericFields[k].name)];  // no key is added from here on
  }
  NumberText room;
  for (const EstimateRow& row : estimates.rows) {
    for (std::size_t k = 0; k < kNumericFields.size(); ++k) {
      const NumericField& field = kNumericFields[k];
      *numbers[k] =
          json_number(number_text(field.value(row), field.decimals, room), field.decimals);
    }
    separate(out);
    append_record(out, record);
  }
}

void JsonRecordWriter::error(std::string& out, const SiteRequest& site, std::string_view reason) {
  Json record = leading_fields(site);
  record["error"] = reason;
  separate(out);
  append_record(out, record);
}

void JsonRecordWriter::end(std::string& out) {
  out += first_ ? "]\n" : "\n]\n";
}

}  // namespace floodfreq::batch
