// CSV records: the header, each site's rows and its error record.
#include "record/csv_records.h"

#include <charconv>
#include <cstring>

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

// Writes the rows of an estimated site at `at`, each `leading`, the numbers
// and `trailing`; returns where they end.
char* put_estimates(char* at, const SiteOutcome& outcome, std::string_view leading,
                    std::string_view trailing) {
  for (const EstimateRow& row : outcome.estimate->rows) {
    at = put(at, leading);
    for_each_numeric_field([&](auto k) {
      constexpr NumericField field = kNumericFields[k];
      *at++ = ',';
      at = write_number_text<field.decimals>(at, field.value(row));
    });
    at = put(at, trailing);
  }
  return at;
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
  // The fields before the numbers, the same on every row too.
  leading_.clear();
  append_leading_fields(leading_, outcome.row);
  // The rows are composed in a room of their own, as long as they can be,
  // then appended at once.
  const std::size_t room =
      kReturnPeriodCount *
      (leading_.size() + kNumericFields.size() * (1 + kNumberTextRoom) + trailing_.size());
  if (rows_room_ < room) {
    rows_.reset(new char[room]);  // left as it comes: every byte used is written first
    rows_room_ = room;
  }
  const char* const end = put_estimates(rows_.get(), outcome, leading_, trailing_);
  out.append(rows_.get(), static_cast<std::size_t>(end - rows_.get()));
}

void CsvRecordWriter::end(std::string&) {}

}  // namespace floodfreq::record
