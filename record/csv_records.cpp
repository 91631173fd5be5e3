// CSV records: the header, each site's rows (a basin's own and its regions')
// and its error record, in the long layout and in the wide one.
#include "record/csv_records.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "estimate/return_periods.h"
#include "record/carried_columns.h"
#include "record/codes.h"
#include "record/fields.h"
#include "record/number_text.h"

namespace floodfreq::record {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool needs_quotes(std::string_view text) {
  for (const char c : text) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

std::string_view boolean_text(bool value) {
  return value ? "true" : "false";
}

void append_integer(std::string& out, std::int64_t value) {
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, result.ptr);
}

// Appends the fields before the numbers: the site's fields as typed and its
// line, without a delimiter after them.
void append_leading_fields(std::string& out, const api::SiteRow& row) {
  for (const std::string& input : row.inputs) {
    append_csv_field(out, input);
    out += ',';
  }
  append_integer(out, row.line);
}

char* put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// A number as a record field shows it, after a delimiter.
char* put_number(char* at, float value, int decimals) {
  *at++ = ',';
  return write_number_text(at, value, decimals);
}

}  // namespace

void append_csv_field(std::string& out, std::string_view text) {
  if (!needs_quotes(text)) {
    out += text;
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::vector<std::string> long_result_fields(std::span<const double> levels, bool gaged) {
  std::vector<std::string> fields = {std::string(field::kLine)};
  for (const NumericField& field : kNumericFields)
    fields.emplace_back(field.name);
  for (const double level : levels) {
    fields.push_back(level_bound_name(level, false));
    fields.push_back(level_bound_name(level, true));
  }
  for (const std::string_view field : kTrailingFields)
    fields.emplace_back(field);
  fields.emplace_back(field::kPart);
  fields.emplace_back(field::kMethod);
  if (gaged) {
    fields.emplace_back(field::kRegressionDischarge);
    fields.emplace_back(field::kGagedDischarge);
  }
  return fields;
}

std::vector<std::string> wide_result_fields(std::span<const double> levels) {
  std::vector<std::string> fields = {std::string(field::kLine)};
  for (const WideField& field : wide_fields())
    fields.push_back(field.name);
  for (const ReturnPeriod& period : kReturnPeriods) {
    for (const double level : levels) {
      fields.push_back(bound_field(period.years, level_label(level), false));
      fields.push_back(bound_field(period.years, level_label(level), true));
    }
  }
  for (const std::string_view field : kTrailingFields)
    fields.emplace_back(field);
  for (const std::string_view field : kFlatTrailingFields)
    fields.emplace_back(field);
  return fields;
}

void append_csv_header(std::string& out, const api::SiteColumns& columns,
                       std::span<const std::string> results) {
  std::string_view separator;
  for (const std::string& name : carried_names(columns.names, results)) {
    out += separator;
    append_csv_field(out, name);
    separator = ",";
  }
  for (const std::string& name : results) {
    out += separator;
    append_csv_field(out, name);
    separator = ",";
  }
  out += kLineEnd;
}

void CsvRecordWriter::begin(std::string& out) {
  append_csv_header(out, columns_, long_result_fields(levels_, gaged_));
}

void CsvRecordWriter::site(std::string& out, const SiteOutcome& outcome) {
  const api::Estimate* estimate = outcome.estimate;
  if (estimate == nullptr) {
    // Empty but for the error and the sample-data mark: the numbers, the
    // further bounds, the proximity and the warnings before them, the part,
    // the method and the gaged fields after them.
    append_leading_fields(out, outcome.row);
    out.append(kNumericFields.size() + 2 * levels_.size() + kTrailingFields.size() - 1, ',');
    append_csv_field(out, outcome.error);
    out += ',';
    out += boolean_text(outcome.sample_data);
    out.append(2 + (gaged_ ? 2 : 0), ',');
    out += kLineEnd;
    return;
  }
  // The fields before the numbers, the same on every row of the site.
  leading_.clear();
  append_leading_fields(leading_, outcome.row);
  const std::string_view sample_data = boolean_text(outcome.sample_data);
  warnings_.clear();
  append_record_warnings(warnings_, outcome, ";");
  append_estimate(out, kCombinedPart, *estimate, proximity_field(*estimate), sample_data);
  for (const api::RegionPart& part : estimate->parts) {
    warnings_.clear();
    append_estimate_warnings(warnings_, part.estimate, ";");
    append_estimate(out, code_text(*part.estimate.region), part.estimate,
                    proximity_code(part.estimate.proximity.status), sample_data);
  }
}

void CsvRecordWriter::append_estimate(std::string& out, std::string_view part,
                                      const api::Estimate& estimate, std::string_view proximity,
                                      std::string_view sample_data) {
  // The fields after the bounds up to the method (and the line end when no
  // gaged fields follow), with the delimiter before them: the same on every
  // row of a method, so each is made once, when first needed.
  for (std::string& tail : tails_)
    tail.clear();
  std::size_t longest_tail = 0;
  const auto tail_of = [&](api::RowMethod method) -> std::string_view {
    std::string& tail = tails_[static_cast<std::size_t>(method)];
    if (!tail.empty()) return tail;
    tail.assign(1, ',').append(proximity).append(",");
    append_csv_field(tail, warnings_);
    tail.append(",,").append(sample_data).append(",");  // no error
    tail.append(part).append(",").append(method_code(method));
    if (!gaged_) tail += kLineEnd;
    return tail;
  };
  for (const api::RowMethod method : estimate.methods)
    longest_tail = std::max(longest_tail, tail_of(method).size());
  // The rows are composed in a room of their own, as long as they can be,
  // then appended at once.
  const std::size_t numbers = kNumericFields.size() + 2 * levels_.size() + (gaged_ ? 2 : 0);
  const std::size_t room = kReturnPeriodCount * (leading_.size() + numbers * (1 + kNumberTextRoom) +
                                                 longest_tail + 2 + kLineEnd.size());
  if (rows_room_ < room) {
    rows_.reset(new char[room]);  // left as it comes: every byte used is written first
    rows_room_ = room;
  }
  char* at = rows_.get();
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    at = put(at, leading_);
    const EstimateRow& row = estimate.rows[i];
    for_each_numeric_field([&](auto k) {
      constexpr NumericField field = kNumericFields[k];
      *at++ = ',';
      at = write_number_text<field.decimals>(at, field.value(row));
    });
    for (const api::LevelBounds& level : estimate.levels) {
      at = put_number(at, level.lower[i], 0);
      at = put_number(at, level.upper[i], 0);
    }
    at = put(at, tail_of(estimate.methods[i]));
    if (!gaged_) continue;
    if (const api::GagedWeighting* weighting = estimate.weighting(i)) {
      at = put_number(at, weighting->regression.discharge, 0);
      at = put_number(at, weighting->gaged_discharge, 0);
    } else {
      at = put(at, ",,");
    }
    at = put(at, kLineEnd);
  }
  out.append(rows_.get(), static_cast<std::size_t>(at - rows_.get()));
}

void CsvRecordWriter::end(std::string&) {}

void WideCsvRecordWriter::begin(std::string& out) {
  append_csv_header(out, columns_, wide_result_fields(levels_));
}

void WideCsvRecordWriter::site(std::string& out, const SiteOutcome& outcome) {
  append_leading_fields(out, outcome.row);
  const api::Estimate* estimate = outcome.estimate;
  if (estimate == nullptr) {
    // Empty but for the error and the sample-data mark: the numbers, the
    // further bounds, the proximity and the warnings before them, the method
    // after them.
    out.append(
        wide_fields().size() + kReturnPeriodCount * 2 * levels_.size() + kTrailingFields.size() - 1,
        ',');
    append_csv_field(out, outcome.error);
    out += ',';
    out += boolean_text(outcome.sample_data);
    out.append(kFlatTrailingFields.size(), ',');
    out += kLineEnd;
    return;
  }
  NumberText room;
  for (const WideField& field : wide_fields()) {
    const NumericField& number = kNumericFields[field.numeric];
    out += ',';
    out += number_text(number.value(estimate->rows[field.period]), number.decimals, room);
  }
  for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
    for (std::size_t l = 0; l < levels_.size(); ++l) {
      // An estimate has the bounds of every level asked, in their order.
      const api::LevelBounds* level = l < estimate->levels.size() ? &estimate->levels[l] : nullptr;
      out += ',';
      if (level) out += number_text(level->lower[i], 0, room);
      out += ',';
      if (level) out += number_text(level->upper[i], 0, room);
    }
  }
  out += ',';
  out += proximity_field(*estimate);
  out += ',';
  warnings_.clear();
  append_record_warnings(warnings_, outcome, ";");
  append_csv_field(out, warnings_);
  out += ",,";  // no error
  out += boolean_text(outcome.sample_data);
  out += ',';
  out += estimate_method_code(*estimate);
  out += kLineEnd;
}

void WideCsvRecordWriter::end(std::string&) {}

}  // namespace floodfreq::record
