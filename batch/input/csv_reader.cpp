// The CSV reader of sites files: quoted fields, every line end, malformed records.
#include "batch/input/csv_reader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace floodfreq::batch {
namespace {

constexpr std::size_t kBlock = std::size_t{1} << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

CsvReader::CsvReader(ByteSource& source, char delimiter)
    : source_(source), delimiter_(delimiter), buffer_(kBlock) {
  for (const char c : {delimiter, '\n', '\r', '"'})
    stops_[static_cast<unsigned char>(c)] = true;
  pass_byte_order_mark();
}

bool CsvReader::fill() {
  if (position_ < filled_) return true;
  if (ended_) return false;
  passed_ += filled_;
  position_ = 0;
  filled_ = source_.read(buffer_.data(), buffer_.size());
  ended_ = filled_ == 0;
  return !ended_;
}

void CsvReader::pass_byte_order_mark() {
  // A pipe may hand over the mark in more than one read.
  while (!ended_ && filled_ < kByteOrderMark.size()) {
    const std::size_t count = source_.read(buffer_.data() + filled_, buffer_.size() - filled_);
    ended_ = count == 0;
    filled_ += count;
  }
  const std::string_view start(buffer_.data(), std::min(filled_, kByteOrderMark.size()));
  if (start == kByteOrderMark) position_ = kByteOrderMark.size();
}

bool CsvReader::at_line_end() {
  const int c = peek();
  return c == kEnd || c == '\n' || c == '\r';
}

void CsvReader::pass_line_end() {
  const int c = peek();
  if (c == kEnd) return;
  ++position_;
  if (c == '\r' && peek() == '\n') ++position_;
  ++line_;
}

std::string* CsvReader::field_slot(CsvRecord& record, Progress& progress) {
  const std::size_t index = progress.count++;
  if (index >= kMostRecordFields) return nullptr;
  if (record.fields.size() <= index) record.fields.emplace_back();
  std::string& field = record.fields[index];
  field.clear();
  return &field;
}

// Adds the bytes from `from` to the reading position to `field` while the
// record stays within its most bytes; past them, the field is dropped.
void CsvReader::keep(std::string* field, std::size_t from, Progress& progress) {
  if (field != nullptr && !progress.too_long) field->append(&buffer_[from], position_ - from);
  if (offset() - progress.start > kMostRecordBytes) {
    progress.too_long = true;
    if (field != nullptr) field->clear();
  }
}

int CsvReader::read_plain_line(CsvRecord& record) {
  const char* const begin = buffer_.data() + position_;
  const auto room = static_cast<std::size_t>(filled_ - position_);
  const auto* const lf = static_cast<const char*>(std::memchr(begin, '\n', room));
  if (lf == nullptr) return kNotPlain;
  const char* const end = lf > begin && lf[-1] == '\r' ? lf - 1 : lf;
  const auto size = static_cast<std::size_t>(end - begin);
  if (std::memchr(begin, '"', size) != nullptr || std::memchr(begin, '\r', size) != nullptr) {
    return kNotPlain;
  }
  const auto count = static_cast<std::size_t>(std::count(begin, end, delimiter_)) + 1;
  if (count > kMostRecordFields || size > kMostRecordBytes) return kNotPlain;
  position_ = static_cast<std::size_t>(lf + 1 - buffer_.data());
  if (count == 1 && std::all_of(begin, end, is_blank)) {
    ++line_;
    return kSkipped;
  }
  record.line = line_++;
  record.error.clear();
  if (record.fields.size() < count) record.fields.resize(count);
  const char* from = begin;
  for (std::size_t f = 0; f < count; ++f) {
    const char* to = f + 1 < count ? std::find(from, end, delimiter_) : end;
    record.fields[f].assign(from, to);
    from = to + 1;
  }
  record.fields.resize(count);
  return kRead;
}

bool CsvReader::next(CsvRecord& record) {
  for (;;) {
    if (peek() == kEnd) return false;
    // Most records lie whole in the buffer, without quotes: split at once.
    const int plain = read_plain_line(record);
    if (plain == kRead) return true;
    if (plain == kSkipped) continue;
    Progress progress;
    progress.start = offset();
    record.line = line_;
    record.error.clear();
    for (;;) {
      std::string* const field = field_slot(record, progress);
      if (peek() == '"') {
        read_quoted(field, record, progress);
      } else {
        read_unquoted(field, record, progress);
      }
      if (at_line_end()) break;
      ++position_;  // the delimiter
    }
    pass_line_end();
    if (progress.count == 1 && progress.blank && !progress.quoted) continue;
    record.fields.resize(std::min(progress.count, kMostRecordFields));
    if (progress.too_long) {
      record.error =
          "the record is longer than 1 MiB (" + std::to_string(kMostRecordBytes) + " bytes)";
    } else if (progress.count > kMostRecordFields) {
      record.error = "the record has more than " + std::to_string(kMostRecordFields) + " fields";
    }
    return true;
  }
}

void CsvReader::read_quoted(std::string* field, CsvRecord& record, Progress& progress) {
  const std::int64_t opened_on = line_;
  const std::size_t field_number = progress.count;
  progress.quoted = true;
  ++position_;  // the opening quote
  char previous = '"';
  for (;;) {
    if (!fill()) {
      throw UnclosedQuote{opened_on, field_number};
    }
    const std::size_t from = position_;
    while (position_ < filled_ && buffer_[position_] != '"') {
      const char c = buffer_[position_++];
      if (c == '\r' || (c == '\n' && previous != '\r')) ++line_;
      previous = c;
    }
    keep(field, from, progress);
    if (position_ == filled_) continue;  // the block ends inside the field
    ++position_;                         // a quote: the closing one, or the first of two
    if (peek() != '"') break;
    keep(field, position_++, progress);  // a doubled quote stands for one
    previous = '"';
  }
  if (at_line_end() || peek() == delimiter_) return;
  if (record.error.empty()) {
    record.error = "text after the closing quote of field " + std::to_string(field_number);
  }
  read_unquoted(nullptr, record, progress);
}

void CsvReader::read_unquoted(std::string* field, CsvRecord& record, Progress& progress) {
  while (fill()) {
    const std::size_t from = position_;
    // Up to the delimiter, a line end or the end of the block, passing over
    // the bytes that are none of them (and the quotes, which make the record
    // malformed) a block at a time.
    for (;;) {
      while (position_ < filled_ && !stops_[static_cast<unsigned char>(buffer_[position_])])
        ++position_;
      if (position_ == filled_ || buffer_[position_] != '"' || delimiter_ == '"') break;
      if (record.error.empty()) {
        record.error = "a quote inside the unquoted field " + std::to_string(progress.count);
      }
      ++position_;
    }
    if (progress.blank) {
      progress.blank =
          std::all_of(buffer_.begin() + static_cast<std::ptrdiff_t>(from),
                      buffer_.begin() + static_cast<std::ptrdiff_t>(position_), is_blank);
    }
    keep(field, from, progress);
    if (position_ < filled_) return;  // at the delimiter or a line end
  }
}

}  // namespace floodfreq::batch
