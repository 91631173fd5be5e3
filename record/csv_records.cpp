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

void append_integer(std::string& out, std::int64_t value) {
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, result.ptr);
}

// The fields before the numbers: the site's fields as typed and its line,
// without a delimiter after them.
std::string leading_fields(const api::SiteRow& row) {
  std::string fields;
  for (const std::string& input : row.inputs) {
    append_csv_field(fields, input);
    fields += ',';
  }
  append_integer(fields, row.line);
  return fields;
}

// The fields after the numbers of an estimate record, with the delimiter
// before them and the line end.
std::string trailing_fields(const SiteOutcome& outcome) {
  std::string fields = ",";
  fields += proximity_code(outcome.estimate->proximity.status);
  fields += ',';
  std::string joined;
  append_record_warnings(joined, outcome, ";");
  append_csv_field(fields, joined);
  fields += ',';  // no error
  fields += kLineEnd;
  return fields;
}

void append_estimates(std::string& out, const SiteOutcome& outcome) {
  const std::string leading = leading_fields(outcome.row);
  const std::string trailing = trailing_fields(outcome);
  NumberText room;
  for (const EstimateRow& row : outcome.estimate->rows) {
    out += leading;
    for (const NumericField& field : kNumericFields) {
      out += ',';
      out += number_text(field.value(row), field.decimals, room);
    }
    out += trailing;
  }
}

void append_error(std::string& out, const SiteOutcome& outcome) {
  out += leading_fields(outcome.row);
  out.append(kNumericFields.size() + kTrailingFields.size(), ',');  // empty up to the error
  append_csv_field(out, outcome.error);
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

void CsvRecordWriter::end(std::string&) {}

}  // namespace floodfreq::record
