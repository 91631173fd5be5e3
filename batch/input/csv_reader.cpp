#include "batch/input/csv_reader.h"

#include "batch/common/batch_failure.h"

namespace floodfreq::batch {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

CsvReader::CsvReader(std::string_view text) : text_(text) {
  if (text_.starts_with(kByteOrderMark)) position_ = kByteOrderMark.size();
}

bool CsvReader::at_line_end() const {
  if (at_end()) return true;
  const char c = text_[position_];
  return c == '\n' || (c == '\r' && position_ + 1 < text_.size() && text_[position_ + 1] == '\n');
}

void CsvReader::pass_line_end() {
  if (at_end()) return;
  if (text_[position_] == '\r') ++position_;
  ++position_;
  ++line_;
}

void CsvReader::skip_blank_lines() {
  while (!at_end()) {
    std::size_t end = position_;
    while (end < text_.size() && is_blank(text_[end]))
      ++end;
    const std::size_t saved = position_;
    position_ = end;
    if (at_end()) return;
    if (!at_line_end()) {
      position_ = saved;
      return;
    }
    pass_line_end();
  }
}

bool CsvReader::next(CsvRecord& record) {
  skip_blank_lines();
  if (at_end()) return false;
  record.line = line_;
  record.error.clear();
  std::size_t count = 0;
  for (;;) {
    if (record.fields.size() <= count) record.fields.emplace_back();
    std::string& field = record.fields[count++];
    field.clear();
    if (!at_end() && text_[position_] == '"') {
      read_quoted(field, record, count);
    } else {
      read_unquoted(field, record, count);
    }
    if (at_line_end()) break;
    ++position_;  // the comma
  }
  record.fields.resize(count);
  pass_line_end();
  return true;
}

void CsvReader::read_quoted(std::string& field, CsvRecord& record, std::size_t field_number) {
  const std::int64_t opened_on = line_;
  ++position_;
  for (;;) {
    if (at_end()) {
      throw BatchFailure{"line " + std::to_string(opened_on) + ": the quoted field " +
                         std::to_string(field_number) + " is never closed"};
    }
    const char c = text_[position_++];
    if (c == '"') {
      if (!at_end() && text_[position_] == '"') {
        field += '"';
        ++position_;
        continue;
      }
      break;
    }
    if (c == '\n') ++line_;
    field += c;
  }
  if (at_line_end() || text_[position_] == ',') return;
  if (record.error.empty()) {
    record.error = "text after the closing quote of field " + std::to_string(field_number);
  }
  std::string ignored;
  read_unquoted(ignored, record, field_number);
}

void CsvReader::read_unquoted(std::string& field, CsvRecord& record, std::size_t field_number) {
  const std::size_t start = position_;
  while (!at_line_end() && text_[position_] != ',') {
    if (text_[position_] == '"' && record.error.empty()) {
      record.error = "a quote inside the unquoted field " + std::to_string(field_number);
    }
    ++position_;
  }
  field.append(text_.substr(start, position_ - start));
}

}  // namespace floodfreq::batch
