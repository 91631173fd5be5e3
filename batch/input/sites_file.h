// The sites file read one site at a time: its header first, then every site's record.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "api/site_columns.h"
#include "batch/input/byte_source.h"
#include "batch/input/csv_reader.h"
#include "batch/input/site_record.h"

namespace floodfreq::batch {

/// The sites of a sites file, read one at a time: its first record is the
/// header naming the columns, every later record one site (see read_site).
/// Failures throw BatchFailure, its message beginning with the file's name and
/// the line: when the text has no header, when the header lacks a column every
/// site needs or is malformed, or when a quoted field is never closed.
class SitesReader {
 public:
  /// Reads the header from `source`, whose sites file `name` names in
  /// failures; fields are separated by `delimiter`, or when none is given by
  /// the one that detect_delimiter finds in the header; the columns `chosen`
  /// stand for their fields (see api::find_site_columns).
  SitesReader(ByteSource& source, std::string name, std::optional<char> delimiter = ',',
              std::span<const api::ColumnChoice> chosen = {});

  /// The columns the header names.
  const SiteColumns& columns() const { return columns_; }
  /// The delimiter between fields.
  char delimiter() const { return delimiter_; }
  /// The record of the first site, read ahead so that it can be looked at
  /// before the sites are read; null when the file has no site.
  const CsvRecord* first_site_record();
  /// Reads the sites' numbers with the decimal mark `mark` (a point unless
  /// told).
  void use_decimal_mark(api::DecimalMark mark) { columns_.decimal_mark = mark; }

  /// Takes the next site into `site`, with the intervals at `levels` when
  /// given; false after the last.
  bool next(SiteRow& site, const api::IntervalLevels* levels = nullptr);

 private:
  bool next_record();
  [[noreturn]] void fail(const std::string& message) const;

  std::string name_;
  HeadedSource head_;
  char delimiter_;
  CsvReader reader_;
  CsvRecord record_;
  // Whether record_ holds the first site's record, read ahead, and whether
  // the records have ended.
  bool read_ahead_ = false;
  bool ended_ = false;
  SiteColumns columns_;
};

/// The number of sites of the sites file `path`: its records after the
/// header, up to where it cannot be read further.
std::size_t count_sites(const std::string& path, char delimiter = ',');

}  // namespace floodfreq::batch
