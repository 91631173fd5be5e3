// The GeoJSON records: the collection's head, each site's feature and the end.
#include "batch/records/geojson_records.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "api/column_names.h"
#include "batch/common/batch_failure.h"
#include "estimate/return_periods.h"
#include "record/carried_columns.h"
#include "record/codes.h"
#include "record/fields.h"
#include "record/json_records.h"
#include "record/number_text.h"
#include "textio/trim.h"

namespace floodfreq::batch {
namespace {

using record::JsonWriter;

// A double as JSON text, in the digits and layout this output has always had
// (those of nlohmann-json).
void write_double(JsonWriter& json, double value) {
  json.number_text(nlohmann::json(value).dump());
}

// A number with `decimals` decimals in a flat property, a real whose digits
// are those of the record field (a whole number with ".0", so that GIS
// readers give it a field of reals), null for NaN and the infinities.
void write_property_number(JsonWriter& json, float value, int decimals) {
  record::NumberText room;
  const std::string_view text = record::number_text(value, decimals, room);
  if (!record::is_finite_text(text)) {
    json.null();
    return;
  }
  if (decimals == 0) {
    std::string real(text);
    real += ".0";
    json.number_text(real);
    return;
  }
  // A JSON number is a double: the nearest one writes back as these digits.
  double number = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  write_double(json, number);
}

// A record field in a flat property.
void write_property_number(JsonWriter& json, const record::NumericField& field,
                           const EstimateRow& row) {
  write_property_number(json, field.value(row), field.decimals);
}

// An interval bound in a flat property, a whole number as the fixed bounds.
void write_bound(JsonWriter& json, float bound) {
  write_property_number(json, bound, 0);
}

// The names of the properties of each return period: its discharge, the
// lower and upper 90 percent bounds, and the lower and upper bound at each of
// the further `levels`.
std::vector<std::vector<std::string>> period_property_names(std::span<const double> levels) {
  std::vector<std::vector<std::string>> names;
  for (const ReturnPeriod& period : kReturnPeriods) {
    std::vector<std::string>& of_period = names.emplace_back();
    of_period = {record::discharge_field(period.years),
                 record::bound_field(period.years, "90", false),
                 record::bound_field(period.years, "90", true)};
    for (const double level : levels) {
      const std::string label = record::level_label(level);
      of_period.push_back(record::bound_field(period.years, label, false));
      of_period.push_back(record::bound_field(period.years, label, true));
    }
  }
  return names;
}

// The names of a feature's properties after the input columns.
std::vector<std::string> result_names(const std::vector<std::vector<std::string>>& periods) {
  std::vector<std::string> names(record::kFlatResultFields.begin(),
                                 record::kFlatResultFields.end());
  for (const auto& period : periods)
    names.insert(names.end(), period.begin(), period.end());
  names.insert(names.end(), record::kFlatTrailingFields.begin(), record::kFlatTrailingFields.end());
  return names;
}

}  // namespace

GeoJsonRecordWriter::GeoJsonRecordWriter(const RunDescription& run)
    : run_(run),
      period_names_(period_property_names(run.levels)),
      types_(record::carried_types(run.columns, run.column_types)),
      json_(scratch_) {
  if (!run.columns.latitude || !run.columns.longitude) {
    throw BatchFailure{
        "--format geojson needs coordinate columns: latitude and longitude (or lat and lon, or "
        "x and y), or --column x=HEADER --column y=HEADER"};
  }
  for (const std::string& name :
       record::carried_names(run.columns.names, result_names(period_names_)))
    carried_.emplace_back(name);
}

void GeoJsonRecordWriter::begin(std::string& out) {
  json_.write_to(out);
  json_.begin_object().key("type").string("FeatureCollection");
  json_.key("floodfreq").begin_object();
  record::write_provenance(json_, run_.provenance);
  json_.end_object();
  json_.key("features").begin_array(JsonWriter::Layout::LinePerElement);
}

void GeoJsonRecordWriter::site(std::string& out, const SiteOutcome& outcome) {
  namespace field = record::field;
  const api::SiteRow& row = outcome.row;
  const api::Estimate* estimate = outcome.estimate;
  json_.write_to(out);
  json_.begin_object().key("type").string("Feature");
  json_.key("geometry");
  if (const auto& point = outcome.point) {
    json_.begin_object().key("type").string("Point").key("coordinates").begin_array();
    write_double(json_, (*point)[0]);
    write_double(json_, (*point)[1]);
    json_.end_array().end_object();
  } else {
    json_.null();
  }
  json_.key("properties").begin_object();
  for (std::size_t c = 0; c < carried_.size() && c < row.inputs.size(); ++c) {
    json_.key(carried_[c]);
    record::write_carried_cell(json_, row.inputs[c], types_[c], run_.columns.decimal_mark);
  }
  json_.key(field::kRegion).string(record::region_field(row));
  json_.key(field::kProximity);
  if (estimate) {
    json_.string(record::proximity_field(*estimate));
  } else {
    json_.null();
  }
  std::string warnings;
  if (estimate) record::append_record_warnings(warnings, outcome, ";");
  json_.key(field::kWarnings).string(warnings);
  json_.key(field::kError);
  if (estimate) {
    json_.null();
  } else {
    json_.string(outcome.error);
  }
  json_.key(field::kSampleData).boolean(outcome.sample_data);
  for (std::size_t i = 0; i < kReturnPeriods.size(); ++i) {
    const std::size_t fields[3] = {record::kDischargeField, record::lower_field(2),
                                   record::upper_field(2)};
    for (std::size_t n = 0; n < 3; ++n) {
      json_.key(period_names_[i][n]);
      if (estimate) {
        write_property_number(json_, record::kNumericFields[fields[n]], estimate->rows[i]);
      } else {
        json_.null();
      }
    }
    for (std::size_t l = 0; l < run_.levels.size(); ++l) {
      for (const bool upper : {false, true}) {
        json_.key(period_names_[i][3 + 2 * l + (upper ? 1 : 0)]);
        if (estimate && l < estimate->levels.size()) {
          const api::LevelBounds& level = estimate->levels[l];
          write_bound(json_, upper ? level.upper[i] : level.lower[i]);
        } else {
          json_.null();
        }
      }
    }
  }
  json_.key(record::field::kMethod);
  if (estimate) {
    json_.string(record::estimate_method_code(*estimate));
  } else {
    json_.null();
  }
  json_.end_object().end_object();
}

void GeoJsonRecordWriter::end(std::string& out) {
  if (json_.depth() == 0) return;
  json_.write_to(out);
  json_.end_array().end_object();
  out += '\n';
}

void GeoJsonRecordWriter::end_after_failure(std::string& out, std::string_view failure) {
  if (json_.depth() == 0) return;
  json_.write_to(out);
  json_.end_array();
  record::write_failure_members(json_, failure);
  json_.end_object();
  out += '\n';
}

}  // namespace floodfreq::batch
