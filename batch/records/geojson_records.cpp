// GeoJSON records: the FeatureCollection, each site's point and properties.
#include "batch/records/geojson_records.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "batch/common/batch_failure.h"
#include "batch/common/text_cells.h"
#include "batch/estimates/site_codes.h"
#include "batch/input/column_names.h"
#include "batch/records/json_values.h"
#include "batch/records/record_fields.h"
#include "estimate/return_periods.h"

namespace floodfreq::batch {
namespace {

// The properties that a feature's results take, before the return periods'.
constexpr std::array<std::string_view, 4> kResultProperties = {"region", "proximity", "warnings",
                                                               "error"};
// The numbers of each return period: the discharge and the 90 percent bounds.
constexpr std::size_t kDischarge = 1;
constexpr std::size_t kLower90 = kLeadingNumbers + 4;
constexpr std::size_t kUpper90 = kLeadingNumbers + 5;
static_assert(kNumericFields[kDischarge].name == "discharge");
static_assert(kNumericFields[kLower90].name == "lower_90");
static_assert(kNumericFields[kUpper90].name == "upper_90");

std::optional<double> degrees(std::string_view cell, double limit) {
  cell = trim_blanks(cell);
  if (cell.starts_with('+')) cell.remove_prefix(1);
  double value = 0.0;
  const auto result = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  if (cell.empty() || result.ec != std::errc() || result.ptr != cell.data() + cell.size()) {
    return std::nullopt;
  }
  if (!std::isfinite(value) || std::fabs(value) > limit) return std::nullopt;
  return value;
}

// The names of the properties of each return period: its discharge and the
// lower and upper 90 percent bounds.
std::vector<std::array<std::string, 3>> period_property_names() {
  std::vector<std::array<std::string, 3>> names;
  for (const ReturnPeriod& period : kReturnPeriods) {
    const std::string q = std::string(1, 'q').append(return_period_label(period.years));
    names.push_back({q, q + "_lo90", q + "_hi90"});
  }
  return names;
}

// Whether an input column named `name` would take the name of a result.
bool is_result_name(std::string_view name,
                    const std::vector<std::array<std::string, 3>>& period_names) {
  const std::string key = column_key(name);
  if (std::find(kResultProperties.begin(), kResultProperties.end(), key) !=
      kResultProperties.end()) {
    return true;
  }
  for (const auto& names : period_names) {
    if (std::find(names.begin(), names.end(), key) != names.end()) return true;
  }
  return false;
}

std::string joined_codes(const std::vector<std::string>& codes) {
  std::string joined;
  for (const std::string& code : codes) {
    if (!joined.empty()) joined += ';';
    joined += code;
  }
  return joined;
}

}  // namespace

std::optional<std::array<double, 2>> site_point(const SiteRow& site, const SiteColumns& columns) {
  if (!columns.latitude || !columns.longitude) return std::nullopt;
  if (*columns.latitude >= site.inputs.size() || *columns.longitude >= site.inputs.size()) {
    return std::nullopt;
  }
  const auto latitude = degrees(site.inputs[*columns.latitude], 90.0);
  const auto longitude = degrees(site.inputs[*columns.longitude], 180.0);
  if (!latitude || !longitude) return std::nullopt;
  return std::array<double, 2>{*longitude, *latitude};
}

std::string return_period_label(float years) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, years);
  std::string label(text, result.ptr);
  std::replace(label.begin(), label.end(), '.', '_');
  return label;
}

GeoJsonRecordWriter::GeoJsonRecordWriter(const RunDescription& run)
    : run_(run), period_names_(period_property_names()) {
  if (!run.columns.latitude || !run.columns.longitude) {
    throw BatchFailure{
        "--format geojson needs coordinate columns: latitude and longitude (or lat and lon), in "
        "decimal degrees"};
  }
  for (const std::string& name : run.columns.names)
    carried_.push_back(!is_result_name(name, period_names_));
}

void GeoJsonRecordWriter::begin(std::string& out) {
  Json head = Json::object();
  head["type"] = "FeatureCollection";
  Json provenance = Json::object();
  add_provenance(provenance, run_.provenance);
  head["floodfreq"] = provenance;
  // The collection up to its array of features, which the sites fill one by one.
  std::string text = json_text(head);
  text.pop_back();
  out += text;
  out += ",\"features\":[";
}

void GeoJsonRecordWriter::site(std::string& out, const SiteOutcome& outcome) {
  const SiteRow& site = outcome.site;
  const SiteEstimates* estimates = outcome.estimates;
  Json properties = Json::object();
  for (std::size_t c = 0; c < carried_.size() && c < site.inputs.size(); ++c) {
    if (carried_[c]) properties[run_.columns.names[c]] = site.inputs[c];
  }
  properties["region"] = region_field(site);
  properties["proximity"] = estimates ? Json(proximity_code(estimates->proximity)) : Json(nullptr);
  properties["warnings"] = estimates ? joined_codes(record_warnings(outcome)) : "";
  properties["error"] = estimates ? Json(nullptr) : Json(outcome.error);
  for (std::size_t i = 0; i < kReturnPeriods.size(); ++i) {
    const auto number = [&](std::size_t k) {
      if (!estimates) return Json(nullptr);
      const NumericField& field = kNumericFields[k];
      return json_number(field.value(estimates->rows[i]), field.decimals);
    };
    const auto& [discharge, lower, upper] = period_names_[i];
    properties[discharge] = number(kDischarge);
    properties[lower] = number(kLower90);
    properties[upper] = number(kUpper90);
  }
  Json feature = Json::object();
  feature["type"] = "Feature";
  if (const auto point = site_point(site, run_.columns)) {
    feature["geometry"] = {{"type", "Point"}, {"coordinates", {(*point)[0], (*point)[1]}}};
  } else {
    feature["geometry"] = nullptr;
  }
  feature["properties"] = properties;
  out += first_ ? "\n" : ",\n";
  first_ = false;
  out += json_text(feature);
}

void GeoJsonRecordWriter::end(std::string& out) {
  out += first_ ? "]}\n" : "\n]}\n";
}

}  // namespace floodfreq::batch
