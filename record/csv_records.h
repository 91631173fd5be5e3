// CSV records: one record per site and return period, by RFC 4180.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "api/site_columns.h"
#include "record/record_writer.h"

namespace floodfreq::record {

/// Appends `text` as one CSV field (RFC 4180): in double quotes, with each
/// quote doubled, when it holds a comma, a quote, a carriage return or a line
/// feed, or begins or ends with a blank; unchanged otherwise.
void append_csv_field(std::string& out, std::string_view text);

/// Records as CSV: a header row naming the fields, then one row per record,
/// every row ending with CR LF. A record begins with the fields of the site's
/// row of the sites file as typed, then its line, then the numbers, the
/// proximity outcome, the warnings (joined by semicolons), the error and
/// whether the data are the bundled sample data (true or false); the fields a
/// record does not have are empty.
class CsvRecordWriter : public RecordWriter {
 public:
  /// A writer for the sites of a sites file with `columns`, which must outlive
  /// it.
  explicit CsvRecordWriter(const api::SiteColumns& columns) : columns_(columns) {}
  void begin(std::string& out) override;
  void site(std::string& out, const SiteOutcome& outcome) override;
  void end(std::string& out) override;

 private:
  void append_estimates(std::string& out, const SiteOutcome& outcome);

  const api::SiteColumns& columns_;
  // Kept from site to site, so that their room is reused.
  std::string leading_;
  std::string trailing_;
  std::string warnings_;
  // Room where a site's rows are composed before they are appended at once.
  std::unique_ptr<char[]> rows_;
  std::size_t rows_room_ = 0;
};

}  // namespace floodfreq::record
