/*
 * Writes a site's estimates as CSV, one line for each row, and a site's failure as a single line.
 * The fields before and after the numbers are the same in all of a site's rows, so they are built
 * once as text and copied around each row's numbers. The lines are put together in a buffer kept
 * between sites, then appended to the output in one step. The header and the records take their
 * numeric columns from the same table, which keeps them aligned.
 */
#include "batch/records/csv_records.h"

#include <charconv>
#include <cstring>

#include "batch/common/text_cells.h"
#include "batch/estimates/site_codes.h"
#include "batch/records/number_text.h"
#include "batch/records/record_fields.h"

namespace floodfreq::batch {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool needs_quotes(std::string_view text) {
  if (text.find_first_of(",\"\r\n") != std::string_view::npos) return true;
  return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

// Copies a number's text character by character: its characters were just
// stored one or two at a time, and loads of exactly what one store wrote are
// far faster than wider ones spanning several.
char* put_number(char* out, std::string_view text) {
  for (const char c : text)
    *out++ = c;
  return out;
}

char* put_text(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

void append_integer(std::string& out, std::int64_t value) {
  // An int64_t takes at most 20 characters with its sign, so to_chars cannot run out of room.
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, result.ptr);
}

}  // namespace

void append_csv_field(std::string& out, std::string_view text) {
  if (!needs_quotes(text)) {
    out += text;
    return;
  }
  out += '"';
  for (const char c : text) {
    // A quote inside the field is doubled: a"b is written as "a""b".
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
  for (const std::string_view field : kLeadingFields)
    name(field);
  for (const NumericField& field : kNumericFields)
    name(field.name);
  for (const std::string_view field : kTrailingFields)
    name(field);
  out += kLineEnd;
}

// Ends without a comma, as the fields that follow each bring their own in front.
void CsvRecordWriter::append_leading(const SiteRequest& site) {
  leading_.clear();
  append_csv_field(leading_, site.id);
  leading_ += ',';
  append_integer(leading_, site.line);
  leading_ += ',';
  append_csv_field(leading_, region_field(site));
}

void CsvRecordWriter::estimates(std::string& out, const SiteRequest& site,
                                const SiteEstimates& estimates) {
  append_leading(site);
  std::string trailing = ",";
  trailing += proximity_code(estimates.proximity);
  trailing += ',';
  if (site.station) append_integer(trailing, *site.station);
  trailing += ',';
  std::string joined;
  for (const std::string& code : warning_codes(site, estimates)) {
    if (!joined.empty()) joined += ';';
    joined += code;
  }
  append_csv_field(trailing, joined);
  trailing += ',';  // no error
  trailing += kLineEnd;

  // An upper bound, with a comma and kNumberTextRoom characters for each number. The writes
  // through p below check no bounds, so whatever is added to a record must be counted here too.
  const std::size_t longest_record =
      leading_.size() + kNumericFields.size() * (1 + kNumberTextRoom) + trailing.size();
  const std::size_t room_needed = estimates.rows.size() * longest_record;
  // Grown to twice the need, so that a somewhat larger site later does not resize it again. Only
  // the part up to p is appended to the output.
  if (text_.size() < room_needed) text_.resize(2 * room_needed);
  char* const start = text_.data();
  char* p = start;
  NumberText room;
  for (const EstimateRow& row : estimates.rows) {
    p = put_text(p, leading_);
    for (const NumericField& field : kNumericFields) {
      *p++ = ',';
      p = put_number(p, number_text(field.value(row), field.decimals, room));
    }
    p = put_text(p, trailing);
  }
  out.append(start, static_cast<std::size_t>(p - start));
}

void CsvRecordWriter::error(std::string& out, const SiteRequest& site, std::string_view reason) {
  append_leading(site);
  out += leading_;
  // One comma stands before each numeric and trailing field, and the last of them comes just
  // before the reason.
  out.append(kNumericFields.size() + kTrailingFields.size(), ',');  // empty up to the error
  append_csv_field(out, reason);
  out += kLineEnd;
}

void CsvRecordWriter::end(std::string&) {}

}  // namespace floodfreq::batch
