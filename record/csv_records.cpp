// CSV records: the header, each site's rows and its error record.
#include "record/csv_records.h"

#include <charconv>

#include "record/codes.h"
#include "record/fields.h"
#include "record/number_text.h"

namespace floodfreq::record {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool needs_quotes(std::string_view text) {
  if (text.find_first_of(",\"\r\n") != std::string_view::npos) return true;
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

void append_error(std::string& out, const SiteOutcome& outcome) {
  append_leading_fields(out, outcome.row);
  // Empty up to the error, which the sample-data mark follows.
  out.append(kNumericFields.size() + kTrailingFields.size() - 1, ',');
  append_csv_field(out, outcome.error);
  out += ',';
  out += boolean_text(outcome.sample_data);
  out += kLineEnd;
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

void CsvRecordWriter::begin(std::string& out) {
  std::string_view separator;
  const auto name = [&](std::string_view field) {
    out += separator;
    out += field;
    separator = ",";
  };
  for (const std::string& column : columns_.names) {
    out += separator;
    append_csv_field(out, column);
    separator = ",";
  }
  name(field::kLine);
  for (const NumericField& field : kNumericFields)
    name(field.name);
  for (const std::string_view field : kTrailingFields)
    name(field);
  out += kLineEnd;
}

void CsvRecordWriter::site(std::string& out, const SiteOutcome& outcome) {
  if (outcome.estimate != nullptr) {
    append_estimates(out, outcome);
  } else {
    append_error(out, outcome);
  }
}

void CsvRecordWriter::append_estimates(std::string& out, const SiteOutcome& outcome) {
  // The fields after the numbers, with the delimiter before them and the
  // line end: the same on every row of the site.
  trailing_.assign(1, ',');
  trailing_ += proximity_code(outcome.estimate->proximity.status);
  trailing_ += ',';
  warnings_.clear();
  append_record_warnings(warnings_, outcome, ";");
  append_csv_field(trailing_, warnings_);
  trailing_ += ',';  // no error
  trailing_ += ',';
  trailing_ += boolean_text(outcome.sample_data);
  trailing_ += kLineEnd;
  // The fields before the numbers, written once and repeated from there.
  const std::size_t leading_at = out.size();
  append_leading_fields(out, outcome.row);
  const std::size_t leading_size = out.size() - leading_at;
  out.reserve(out.size() + kReturnPeriodCount * (leading_size + trailing_.size() + 128));
  NumberText room;
  bool first = true;
  for (const EstimateRow& row : outcome.estimate->rows) {
    if (!first) out.append(out, leading_at, leading_size);
    first = false;
    for (const NumericField& field : kNumericFields) {
      out += ',';
      out += number_text(field.value(row), field.decimals, room);
    }
    out += trailing_;
  }
}

void CsvRecordWriter::end(std::string&) {}

}  // namespace floodfreq::record
