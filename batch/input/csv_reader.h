#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace floodfreq::batch {

/// One record of a CSV text.
struct CsvRecord {
  /// The line on which the record begins, counted from 1.
  std::int64_t line = 0;
  /// The fields, quotes removed and doubled quotes made single.
  std::vector<std::string> fields;
  /// Empty for a well-formed record; otherwise what is wrong with it.
  std::string error;
};

/// Splits a CSV text into records, one at a time (RFC 4180: fields separated by
/// commas, records by line ends; a field in double quotes may hold commas, line
/// ends and doubled quotes). Line ends may be CR LF or LF alone. A UTF-8 byte
/// order mark at the start is passed over, and lines that hold nothing but
/// blanks and tabs are skipped. A quote inside an unquoted field, or text after
/// a field's closing quote, makes that record malformed (its `error` says
/// which field) without disturbing the records after it; a quoted field that is
/// never closed throws BatchFailure, since it swallows the rest of the text.
class CsvReader {
 public:
  /// Reads `text`, which must outlive the reader.
  explicit CsvReader(std::string_view text);

  /// Takes the next record into `record` (its storage is reused); false at the
  /// end of the text.
  bool next(CsvRecord& record);

 private:
  bool at_end() const { return position_ >= text_.size(); }
  bool at_line_end() const;
  void pass_line_end();
  void skip_blank_lines();
  void read_quoted(std::string& field, CsvRecord& record, std::size_t field_number);
  void read_unquoted(std::string& field, CsvRecord& record, std::size_t field_number);

  std::string_view text_;
  std::size_t position_ = 0;
  std::int64_t line_ = 1;
};

}  // namespace floodfreq::batch
