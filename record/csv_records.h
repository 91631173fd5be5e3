// CSV records: one record per site and return period, by RFC 4180.
#pragma once

#include <array>
#include <memory>
#include <span>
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
/// row of the sites file as typed, then its line, the numbers, the bounds at
/// each further level, the proximity outcome, the warnings (joined by
/// semicolons), the error, whether the data are the bundled sample data (true
/// or false), its part (kCombinedPart for the site's own estimate), its
/// method, and for a table with gaged discharges the regression's and the
/// gaged discharge; the fields a record does not have are empty. A basin
/// across regions has the records of its own estimate, then those of each
/// region's, in the order given. (The fields that came later to the records
/// come last, so that the places of the others stay.)
class CsvRecordWriter : public RecordWriter {
 public:
  /// A writer for the sites of a sites file with `columns`, with the
  /// intervals at the further `levels`; both must outlive it.
  explicit CsvRecordWriter(const api::SiteColumns& columns, std::span<const double> levels = {})
      : columns_(columns), levels_(levels), gaged_(columns.has_gaged_discharge()) {}
  void begin(std::string& out) override;
  void site(std::string& out, const SiteOutcome& outcome) override;
  void end(std::string& out) override;

 private:
  void append_estimate(std::string& out, std::string_view part, const api::Estimate& estimate,
                       std::string_view proximity, std::string_view sample_data);

  const api::SiteColumns& columns_;
  std::span<const double> levels_;
  bool gaged_;
  // Kept from site to site, so that their room is reused: the fields before
  // the numbers, the warnings of the records at hand, and their fields after
  // the bounds for each method.
  std::string leading_;
  std::string warnings_;
  std::array<std::string, 3> tails_;
  // Room where a site's rows are composed before they are appended at once.
  std::unique_ptr<char[]> rows_;
  std::size_t rows_room_ = 0;
};

}  // namespace floodfreq::record
