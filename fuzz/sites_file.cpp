// Fuzz target: the batch's reader of the sites file on arbitrary text.
//
// Input: byte 0 gives the delimiter (bits 0-1: comma, semicolon, tab, or the
// one the header shows),
// the size of the pieces the text arrives in (bits 2-4: all at once, or 1, 2,
// 3, 7, 64, 4096 or 65535 bytes a read); the rest is the sites file. (The
// limits of a record's bytes are left to the unit tests: inputs that long would
// slow the fuzzer down a hundredfold.) Checks that the records do not depend on how the text is
// cut into reads; that lines only grow and no record exceeds the limits; that
// every well-formed record, written back with its fields quoted, reads back
// the same; and that the sites read from the text are its records after the
// header, each with its record's line, an error or a region, and with the
// delimiter that was given or found; and that no two columns of a header read
// take one JSON key.

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "api/column_names.h"
#include "api/site_columns.h"
#include "batch/common/batch_failure.h"
#include "batch/input/csv_reader.h"
#include "batch/input/delimiter.h"
#include "batch/input/sites_file.h"
#include "fuzz/fuzz_support.h"
#include "record/codes.h"
#include "textio/utf8.h"

namespace {

using namespace floodfreq::batch;
using floodfreq::fuzz::require;

// Hands the text over in pieces of one size, as a pipe may.
class PieceSource : public ByteSource {
 public:
  PieceSource(std::string_view text, std::size_t piece) : text_(text), piece_(piece) {}
  std::size_t read(char* buffer, std::size_t size) override {
    TextSource whole(text_.substr(0, std::min(size, piece_)));
    const std::size_t count = whole.read(buffer, size);
    text_.remove_prefix(count);
    return count;
  }

 private:
  std::string_view text_;
  std::size_t piece_;
};

// Every record of a text, or where a quote was left open.
struct Reading {
  std::vector<CsvRecord> records;
  std::optional<UnclosedQuote> unclosed;
};

Reading read_all(ByteSource& source, char delimiter) {
  Reading reading;
  CsvReader reader(source, delimiter);
  CsvRecord record;
  try {
    while (reader.next(record))
      reading.records.push_back(record);
  } catch (const UnclosedQuote& quote) {
    reading.unclosed = quote;
  }
  return reading;
}

bool same_records(const std::vector<CsvRecord>& a, const std::vector<CsvRecord>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t r = 0; r < a.size(); ++r) {
    if (a[r].line != b[r].line || a[r].fields != b[r].fields || a[r].error != b[r].error) {
      return false;
    }
  }
  return true;
}

bool same_reading(const Reading& a, const Reading& b) {
  if (a.unclosed.has_value() != b.unclosed.has_value()) return false;
  if (a.unclosed &&
      (a.unclosed->line != b.unclosed->line || a.unclosed->field != b.unclosed->field)) {
    return false;
  }
  return same_records(a.records, b.records);
}

void check_limits_and_lines(const Reading& reading) {
  std::int64_t last_line = 0;
  for (const CsvRecord& record : reading.records) {
    require(record.line > last_line, "a record does not begin after the one before");
    last_line = record.line;
    require(record.fields.size() <= kMostRecordFields, "a record keeps too many fields");
    std::size_t bytes = 0;
    for (const std::string& field : record.fields)
      bytes += field.size();
    require(bytes <= kMostRecordBytes, "a record keeps too many bytes");
  }
  if (reading.unclosed)
    require(reading.unclosed->line > last_line, "an open quote before a record");
}

// The record written back with every field quoted, on a line of its own.
std::string quoted_record(const CsvRecord& record, char delimiter) {
  std::string text;
  for (std::size_t f = 0; f < record.fields.size(); ++f) {
    if (f > 0) text += delimiter;
    text += '"';
    for (const char c : record.fields[f]) {
      if (c == '"') text += '"';
      text += c;
    }
    text += '"';
  }
  return text + "\r\n";
}

void check_written_back(const Reading& reading, char delimiter) {
  std::vector<CsvRecord> expected;
  std::string text;
  for (const CsvRecord& record : reading.records) {
    if (!record.error.empty()) continue;
    const std::string written = quoted_record(record, delimiter);
    if (written.size() > kMostRecordBytes) continue;
    text += written;
    expected.push_back(record);
  }
  TextSource source(text);
  const Reading again = read_all(source, delimiter);
  require(!again.unclosed && again.records.size() == expected.size(),
          "records written back with their fields quoted read back as other records");
  for (std::size_t r = 0; r < expected.size(); ++r) {
    require(again.records[r].fields == expected[r].fields && again.records[r].error.empty(),
            "a record written back with its fields quoted reads back otherwise");
  }
}

// No two columns of a header that is read take one key in JSON, where bytes
// that are not UTF-8 are replaced, nor differ only in case.
void check_keys_apart(const SiteColumns& columns) {
  std::set<std::string> keys;
  for (const std::string& name : columns.names) {
    require(keys.insert(floodfreq::valid_utf8(floodfreq::api::column_key(name))).second,
            "two columns of the header take one JSON key");
  }
}

void check_sites(std::string_view text, std::size_t piece, std::optional<char> given,
                 char delimiter, const Reading& reading) {
  PieceSource source(text, piece);
  std::size_t count = 0;
  try {
    SitesReader sites(source, "sites.csv", given);
    require(sites.delimiter() == delimiter, "the sites are read with another delimiter");
    check_keys_apart(sites.columns());
    SiteRow site;
    while (sites.next(site)) {
      ++count;
      require(count < reading.records.size(), "a site beyond the records");
      require(site.line == reading.records[count].line, "a site on another line than its record");
      require(site.ok() ? site.region() != nullptr
                        : !floodfreq::record::site_failure_text(
                               std::get<floodfreq::api::SiteFailure>(site.site))
                               .empty(),
              "a site with neither a region nor an error");
    }
  } catch (const BatchFailure& failure) {
    require(failure.message.starts_with("sites.csv, line "), "a failure that names no line");
    return;
  }
  require(!reading.unclosed, "an open quote that does not stop the sites");
  require(count + 1 == reading.records.size(), "sites missing after the header");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  constexpr std::array<std::optional<char>, 4> kDelimiters = {',', ';', '\t', std::nullopt};
  constexpr std::array<std::size_t, 8> kPieces = {0, 1, 2, 3, 7, 64, 4096, 65535};
  const std::optional<char> given = kDelimiters[data[0] & 3u];
  const std::size_t piece = kPieces[(data[0] >> 2) & 7u];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  char delimiter = given.value_or(',');
  if (!given) {
    TextSource source(text);
    const HeadedSource headed(source);
    delimiter = detect_delimiter(headed.head(), floodfreq::api::estimate_column_names());
  }

  TextSource whole(text);
  const Reading reading = read_all(whole, delimiter);
  if (piece != 0) {
    PieceSource pieces(text, piece);
    require(same_reading(reading, read_all(pieces, delimiter)),
            "the records depend on how the text is cut into reads");
  }
  check_limits_and_lines(reading);
  check_written_back(reading, delimiter);
  check_sites(text, piece == 0 ? text.size() + 1 : piece, given, delimiter, reading);
  return 0;
}
