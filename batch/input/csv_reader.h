// The CSV reader of sites files: records and fields by RFC 4180, with limits on both.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "batch/input/byte_source.h"

namespace floodfreq::batch {

/// Most bytes of one record, its line end not counted: a longer record is
/// malformed.
inline constexpr std::size_t kMostRecordBytes = std::size_t{1} << 20;
/// Most fields of one record: a record with more is malformed.
inline constexpr std::size_t kMostRecordFields = 1000;

/// A quoted field that is never closed: it swallows the rest of the text.
struct UnclosedQuote {
  /// The line on which the field opens.
  std::int64_t line = 0;
  /// The field's number in its record, counted from 1.
  std::size_t field = 0;
};

/// One record of a CSV text.
struct CsvRecord {
  /// The line on which the record begins, counted from 1.
  std::int64_t line = 0;
  /// The fields, quotes removed and doubled quotes made single.
  std::vector<std::string> fields;
  /// Empty for a well-formed record; otherwise what is wrong with it.
  std::string error;
};

/// Splits a CSV text into records, one at a time, reading its bytes only as
/// they are needed (RFC 4180: fields separated by the delimiter, records by
/// line ends; a field in double quotes may hold delimiters, line ends and
/// doubled quotes). A line end is CR LF, LF or CR alone. A UTF-8 byte order
/// mark at the start is passed over, and lines that hold nothing but blanks and
/// tabs are skipped. A quote inside an unquoted field, text after a field's
/// closing quote, a record longer than kMostRecordBytes or one of more than
/// kMostRecordFields fields makes that record malformed (its `error` says
/// why) without disturbing the records after it; the fields of a record too
/// long are kept only up to the limit, and those beyond the most fields not at
/// all. A quoted field that is never closed throws UnclosedQuote.
class CsvReader {
 public:
  /// Reads the bytes of `source`, which must outlive the reader; fields are
  /// separated by `delimiter`.
  explicit CsvReader(ByteSource& source, char delimiter = ',');

  /// Takes the next record into `record` (its storage is reused); false at the
  /// end of the text.
  bool next(CsvRecord& record);

 private:
  // What is known of the record being read.
  struct Progress {
    std::uint64_t start = 0;
    std::size_t count = 0;
    bool blank = true;
    bool quoted = false;
    bool too_long = false;
  };

  static constexpr int kEnd = -1;
  // What read_plain_line did: read a record, skipped a blank line, or
  // neither, leaving the record to be read byte by byte.
  static constexpr int kRead = 1;
  static constexpr int kSkipped = 0;
  static constexpr int kNotPlain = -1;
  // Reads the record at the reading position at once when it lies whole in
  // the buffer, ends with an LF (or CR LF) and has no quote and no other CR.
  int read_plain_line(CsvRecord& record);

  bool fill();
  int peek() { return fill() ? static_cast<unsigned char>(buffer_[position_]) : kEnd; }
  std::uint64_t offset() const { return passed_ + position_; }
  bool at_line_end();
  void pass_line_end();
  void pass_byte_order_mark();
  std::string* field_slot(CsvRecord& record, Progress& progress);
  void keep(std::string* field, std::size_t from, Progress& progress);
  void read_quoted(std::string* field, CsvRecord& record, Progress& progress);
  void read_unquoted(std::string* field, CsvRecord& record, Progress& progress);

  ByteSource& source_;
  char delimiter_;
  // The bytes that end or mark an unquoted field: the delimiter, CR, LF and
  // the quote.
  std::array<bool, 256> stops_{};
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  // Bytes of the blocks before the one in the buffer.
  std::uint64_t passed_ = 0;
  bool ended_ = false;
  std::int64_t line_ = 1;
};

}  // namespace floodfreq::batch
