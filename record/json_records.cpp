// JSON records: the document's head and end, and the object of each site.
#include "record/json_records.h"

#include "record/codes.h"
#include "record/fields.h"
#include "record/number_text.h"

namespace floodfreq::record {
namespace {

// The keys every site object repeats.
struct SiteKeys {
  JsonKey site{field::kSite};
  JsonKey line{field::kLine};
  JsonKey region{field::kRegion};
  JsonKey inputs{field::kInputs};
  JsonKey station{field::kStation};
  JsonKey proximity{field::kProximity};
  JsonKey warnings{field::kWarnings};
  JsonKey error{field::kError};
  JsonKey sample_data{field::kSampleData};
  JsonKey estimates{field::kEstimates};
  JsonKey intervals{field::kIntervals};
  // The numbers of a row before its intervals, and the intervals' percents.
  std::vector<JsonKey> numbers;
  std::vector<JsonKey> percents;

  SiteKeys() {
    for (std::size_t k = 0; k < kLeadingNumbers; ++k)
      numbers.emplace_back(kNumericFields[k].name);
    for (const std::string_view percent : kIntervalPercents)
      percents.emplace_back(percent);
  }
};

const SiteKeys& site_keys() {
  static const SiteKeys keys;
  return keys;
}

// A number as a record field shows it, or null.
void write_number(JsonWriter& json, const NumericField& number, const EstimateRow& row,
                  NumberText& room) {
  const std::string_view text = number_text(number.value(row), number.decimals, room);
  if (is_finite_text(text)) {
    json.number_text(text);
  } else {
    json.null();
  }
}

// The estimate of one return period as a JSON object.
void write_row(JsonWriter& json, const EstimateRow& row, NumberText& room) {
  const SiteKeys& keys = site_keys();
  json.begin_object();
  for (std::size_t k = 0; k < kLeadingNumbers; ++k) {
    json.key(keys.numbers[k]);
    write_number(json, kNumericFields[k], row, room);
  }
  json.key(keys.intervals).begin_object();
  for (std::size_t i = 0; i < kIntervalPercents.size(); ++i) {
    json.key(keys.percents[i]).begin_array();
    write_number(json, kNumericFields[lower_field(i)], row, room);
    write_number(json, kNumericFields[upper_field(i)], row, room);
    json.end_array();
  }
  json.end_object().end_object();
}

}  // namespace

void write_provenance(JsonWriter& json, const Provenance& provenance) {
  json.key("program").begin_object();
  json.key("name").string(provenance.program);
  json.key("version").string(provenance.version);
  json.end_object();
  json.key("data").begin_array();
  for (const DataFileDigest& file : provenance.data) {
    json.begin_object().key("path").string(file.path).key("sha256");
    if (file.sha256.empty()) {
      json.null();
    } else {
      json.string(file.sha256);
    }
    json.end_object();
  }
  json.end_array();
  json.key(field::kSampleData).boolean(provenance.sample_data);
}

void write_failure_members(JsonWriter& json, std::string_view failure) {
  json.key(field::kComplete).boolean(false);
  json.key(field::kFailure).string(failure);
}

SiteObjectWriter::SiteObjectWriter(const api::SiteColumns& columns) {
  for (const std::string& name : columns.names)
    input_keys_.emplace_back(name);
}

void SiteObjectWriter::write(JsonWriter& json, const SiteOutcome& outcome) const {
  const SiteKeys& keys = site_keys();
  const api::SiteRow& row = outcome.row;
  const api::Estimate* estimate = outcome.estimate;
  json.begin_object();
  json.key(keys.site).string(row.id);
  json.key(keys.line).integer(row.line);
  json.key(keys.region).string(region_field(row));
  json.key(keys.inputs).begin_object();
  for (std::size_t c = 0; c < input_keys_.size() && c < row.inputs.size(); ++c)
    json.key(input_keys_[c]).string(row.inputs[c]);
  json.end_object();
  json.key(keys.station);
  if (row.station_text.empty()) {
    json.null();
  } else {
    json.string(row.station_text);
  }
  json.key(keys.proximity);
  if (estimate) {
    json.string(proximity_code(estimate->proximity.status));
  } else {
    json.null();
  }
  json.key(keys.warnings).begin_array();
  if (estimate) for_each_record_warning(outcome, [&](std::string_view code) { json.string(code); });
  json.end_array();
  json.key(keys.error);
  if (estimate) {
    json.null();
  } else {
    json.string(outcome.error);
  }
  json.key(keys.sample_data).boolean(outcome.sample_data);
  json.key(keys.estimates).begin_array();
  if (estimate) {
    NumberText room;
    for (const EstimateRow& estimate_row : estimate->rows)
      write_row(json, estimate_row, room);
  }
  json.end_array().end_object();
}

void JsonRecordWriter::begin(std::string& out) {
  if (layout_ == Lines) return;
  json_.write_to(out);
  json_.begin_object();
  write_provenance(json_, run_.provenance);
  json_.key("sites").begin_array(JsonWriter::Layout::LinePerElement);
}

void JsonRecordWriter::site(std::string& out, const SiteOutcome& outcome) {
  json_.write_to(out);
  sites_.write(json_, outcome);
  if (layout_ == Lines) out += '\n';
}

void JsonRecordWriter::end(std::string& out) {
  if (layout_ == Lines || json_.depth() == 0) return;
  json_.write_to(out);
  json_.end_array().end_object();
  out += '\n';
}

void JsonRecordWriter::end_after_failure(std::string& out, std::string_view failure) {
  json_.write_to(out);
  if (layout_ == Lines) {
    json_.begin_object();
  } else if (json_.depth() == 0) {
    return;
  } else {
    json_.end_array();
  }
  write_failure_members(json_, failure);
  json_.end_object();
  out += '\n';
}

}  // namespace floodfreq::record
