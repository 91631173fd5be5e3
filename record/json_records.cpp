// JSON records: the document's head and end, and the object of each site.
#include "record/json_records.h"

#include <array>
#include <cstring>
#include <stdexcept>

#include "record/codes.h"
#include "record/fields.h"
#include "record/number_text.h"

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
// its numbers.
constexpr std::size_t kRowRoom = (kNumericFields.size() + 1) * (kLongestPiece + kNumberTextRoom);

// The texts around the numbers of a row object, made once from its keys: a
// row's JSON text is around[0], the first number, around[1], the second, and
// so on, then the last of around; every row has the same shape.
struct RowPieces {
  std::array<Piece, kNumericFields.size() + 1> around;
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
    row.around.back() = "]}}";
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

// The estimate of one return period as a JSON object, composed whole.
void write_row(JsonWriter& json, const EstimateRow& row, const RowPieces& pieces) {
  std::array<char, kRowRoom> text;
  char* at = text.data();
  for_each_numeric_field([&](auto k) {
    at = put(at, pieces.around[k]);
    at = put_number<k>(at, row);
  });
  at = put(at, pieces.around.back());
  json.json_text({text.data(), static_cast<std::size_t>(at - text.data())});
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
    for (const EstimateRow& estimate_row : estimate->rows)
      write_row(json, estimate_row, keys.row);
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
