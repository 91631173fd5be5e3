// JSON values of the records: the numbers, the provenance and each site's object.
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

Json json_inputs(const SiteRow& site, const SiteColumns& columns) {
  Json inputs = Json::object();
  for (std::size_t c = 0; c < columns.names.size() && c < site.inputs.size(); ++c)
    inputs[columns.names[c]] = site.inputs[c];
  return inputs;
}

namespace {

// Appends a number as a record field shows it (see json_number), as JSON text.
void append_number(std::string& out, const NumericField& field, const EstimateRow& row,
                   NumberText& room) {
  const std::string_view text = number_text(field.value(row), field.decimals, room);
  out += is_finite_text(text) ? text : std::string_view("null");
}

// Appends the estimate of one return period as a JSON object.
void append_estimate(std::string& out, const EstimateRow& row) {
  NumberText room;
  char separator = '{';
  for (std::size_t k = 0; k < kLeadingNumbers; ++k) {
    out += separator;
    out += '"';
    out += kNumericFields[k].name;
    out += "\":";
    append_number(out, kNumericFields[k], row, room);
    separator = ',';
  }
  out += ",\"intervals\":";
  separator = '{';
  for (std::size_t i = 0; i < kIntervalPercents.size(); ++i) {
    out += separator;
    out += '"';
    out += kIntervalPercents[i];
    out += "\":[";
    append_number(out, kNumericFields[kLeadingNumbers + 2 * i], row, room);
    out += ',';
    append_number(out, kNumericFields[kLeadingNumbers + 2 * i + 1], row, room);
    out += ']';
    separator = ',';
  }
  out += "}}";
}

}  // namespace

void append_site_object(std::string& out, const SiteOutcome& outcome, const SiteColumns& columns) {
  const SiteRow& site = outcome.site;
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
  // The object up to its closing brace, then the estimates, whose numbers are
  // written as the record fields' texts.
  std::string head = json_text(object);
  head.pop_back();
  out += head;
  out += ",\"estimates\":[";
  if (estimates) {
    for (std::size_t i = 0; i < estimates->rows.size(); ++i) {
      if (i > 0) out += ',';
      append_estimate(out, estimates->rows[i]);
    }
  }
  out += "]}";
}

std::string json_text(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace floodfreq::batch
