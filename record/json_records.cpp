// JSON records: the document's head and end, and the object of each site.
#include "record/json_records.h"

#include <array>
#include <cstring>
#include <stdexcept>

#include "record/carried_columns.h"
#include "record/codes.h"
#include "record/fields.h"
#include "record/number_text.h"
#include "textio/shortest_text.h"

namespace floodfreq::record {
namespace {

// A piece of a row object's text: at most kLongestPiece characters, kept in
// room of that size, so that it is copied whole, as one block.
constexpr std::size_t kLongestPiece = 32;
struct Piece {
  std::array<char, kLongestPiece> text{};
  std::size_t size = 0;

  Piece& operator=(std::string_view given) {
    if (given.size() > text.size()) throw std::logic_error("a key longer than a row's pieces");
    std::memcpy(text.data(), given.data(), given.size());
    size = given.size();
    return *this;
  }
};

// Room for the JSON text of a row object: its pieces and the longest texts of
// its numbers, its method and its gaged discharges (the further levels need
// more).
constexpr std::size_t kRowRoom = (kNumericFields.size() + 4) * (kLongestPiece + kNumberTextRoom);
// Room for the text of a further level's interval beyond its opening piece.
constexpr std::size_t kLevelRoom = kLongestPiece + 2 * (kNumberTextRoom + 1) + 1;

// The texts around the numbers of a row object, made once from its keys: a
// row's JSON text is around[0], the first number, around[1], the second, and
// so on, then the last of around (closing the last fixed interval), the
// further levels' intervals, then the piece of its method, which closes the
// intervals; the gaged discharges after their pieces; then the row's end.
struct RowPieces {
  std::array<Piece, kNumericFields.size() + 1> around;
  // By api::RowMethod.
  std::array<Piece, 3> method;
  Piece regression_discharge;
  Piece gaged_discharge;
};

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
  JsonKey method{field::kMethod};
  JsonKey regression_discharge{field::kRegressionDischarge};
  JsonKey gaged_discharge{field::kGagedDischarge};
  JsonKey regions{field::kRegions};
  JsonKey code{field::kCode};
  JsonKey share{field::kShare};
  // The numbers of a row before its intervals, and the intervals' percents.
  std::vector<JsonKey> numbers;
  std::vector<JsonKey> percents;
  RowPieces row;

  SiteKeys() {
    for (std::size_t k = 0; k < kLeadingNumbers; ++k)
      numbers.emplace_back(kNumericFields[k].name);
    for (const std::string_view percent : kIntervalPercents)
      percents.emplace_back(percent);
    // {"return_period":N,...,"intervals":{"50":[L,U],...,"95":[L,U]}}
    for (std::size_t k = 0; k < kLeadingNumbers; ++k)
      row.around[k] = (k == 0 ? "{" : ",") + std::string(numbers[k].text());
    for (std::size_t i = 0; i < kIntervalPercents.size(); ++i) {
      const std::string opening = i == 0 ? "," + std::string(intervals.text()) + "{" : "],";
      row.around[lower_field(i)] = opening + std::string(percents[i].text()) + "[";
      row.around[upper_field(i)] = ",";
    }
    row.around.back() = "]";
    for (const api::RowMethod m :
         {api::RowMethod::Regression, api::RowMethod::Adjusted, api::RowMethod::Weighted}) {
      row.method[static_cast<std::size_t>(m)] =
          "}," + std::string(method.text()) + '"' + std::string(method_code(m)) + '"';
    }
    row.regression_discharge = "," + std::string(regression_discharge.text());
    row.gaged_discharge = "," + std::string(gaged_discharge.text());
  }
};

const SiteKeys& site_keys() {
  static const SiteKeys keys;
  return keys;
}

char* put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// Copies `piece` whole to `at`, which has room for it, and returns the end of
// its text.
char* put(char* at, const Piece& piece) {
  std::memcpy(at, piece.text.data(), piece.text.size());
  return at + piece.size;
}

// Writes number K of a row as a record field shows it, or null, at `at`;
// returns its end.
template <std::size_t K>
char* put_number(char* at, const EstimateRow& row) {
  constexpr NumericField number = kNumericFields[K];
  char* const end = write_number_text<number.decimals>(at, number.value(row));
  if (is_finite_text({at, static_cast<std::size_t>(end - at)})) return end;
  return put(at, "null");
}

// Writes a number as a record field shows it, or null, at `at`; returns its end.
char* put_number(char* at, float value, int decimals) {
  char* const end = write_number_text(at, value, decimals);
  if (is_finite_text({at, static_cast<std::size_t>(end - at)})) return end;
  return put(at, "null");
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

SiteObjectWriter::SiteObjectWriter(const api::SiteColumns& columns, std::span<const double> levels,
                                   std::span<const api::ColumnType> types)
    : columns_(columns),
      types_(carried_types(columns, types)),
      gaged_(columns.has_gaged_discharge()) {
  for (const std::string& name : columns.names)
    input_keys_.emplace_back(name);
  for (const double level : levels)
    level_openings_.push_back("," + std::string(JsonKey(level_label(level)).text()) + "[");
  row_room_.resize(kRowRoom + levels.size() * kLevelRoom);
}

void SiteObjectWriter::write_row(JsonWriter& json, const api::Estimate& estimate,
                                 std::size_t i) const {
  const RowPieces& pieces = site_keys().row;
  const EstimateRow& row = estimate.rows[i];
  char* const text = row_room_.data();
  char* at = text;
  for_each_numeric_field([&](auto k) {
    at = put(at, pieces.around[k]);
    at = put_number<k>(at, row);
  });
  at = put(at, pieces.around.back());
  for (std::size_t l = 0; l < estimate.levels.size() && l < level_openings_.size(); ++l) {
    at = put(at, level_openings_[l]);
    at = put_number(at, estimate.levels[l].lower[i], 0);
    *at++ = ',';
    at = put_number(at, estimate.levels[l].upper[i], 0);
    *at++ = ']';
  }
  at = put(at, pieces.method[static_cast<std::size_t>(estimate.methods[i])]);
  if (gaged_) {
    const api::GagedWeighting* weighting = estimate.weighting(i);
    at = put(at, pieces.regression_discharge);
    at = weighting ? put_number(at, weighting->regression.discharge, 0) : put(at, "null");
    at = put(at, pieces.gaged_discharge);
    at = weighting ? put_number(at, weighting->gaged_discharge, 0) : put(at, "null");
  }
  *at++ = '}';
  json.json_text({text, static_cast<std::size_t>(at - text)});
}

void SiteObjectWriter::write_estimates(JsonWriter& json, const api::Estimate& estimate) const {
  json.key(site_keys().estimates).begin_array();
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i)
    write_row(json, estimate, i);
  json.end_array();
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
  for (std::size_t c = 0; c < input_keys_.size() && c < row.inputs.size(); ++c) {
    json.key(input_keys_[c]);
    write_carried_cell(json, row.inputs[c], types_[c], columns_.decimal_mark);
  }
  json.end_object();
  json.key(keys.station);
  if (row.station_text.empty()) {
    json.null();
  } else {
    json.string(row.station_text);
  }
  json.key(keys.proximity);
  if (estimate) {
    json.string(proximity_field(*estimate));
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
  if (estimate) {
    write_estimates(json, *estimate);
  } else {
    json.key(keys.estimates).begin_array().end_array();
  }
  if (estimate && !estimate->parts.empty()) {
    json.key(keys.regions).begin_array();
    for (const api::RegionPart& part : estimate->parts) {
      json.begin_object();
      json.key(keys.code).string(code_text(*part.estimate.region));
      json.key(keys.share).number_text(shortest_text(part.percent));
      json.key(keys.proximity).string(proximity_code(part.estimate.proximity.status));
      json.key(keys.warnings).begin_array();
      for_each_estimate_warning(part.estimate, {},
                                [&](std::string_view code) { json.string(code); });
      json.end_array();
      write_estimates(json, part.estimate);
      json.end_object();
    }
    json.end_array();
  }
  json.end_object();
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
