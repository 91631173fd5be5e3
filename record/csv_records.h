// CSV records: one record per site and return period, by RFC 4180.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/site_columns.h"
#include "record/record_writer.h"

namespace floodfreq::record {

/// Appends `text` as one CSV field (RFC 4180): in double quotes, with each
/// quote doubled, when it holds a comma, a quote, a carriage return or a line
/// feed, or begins or ends with a blank; unchanged otherwise.
void append_csv_field(std::string& out, std::string_view text);

/// The fields of a long CSV record after the carried columns: line, the
/// numbers of kNumericFields, the bounds at each of the further `levels`
/// (see level_bound_name), kTrailingFields, part and method, then for a
/// table with gaged discharges (`gaged`) the regression's and the gaged
/// discharge.
std::vector<std::string> long_result_fields(std::span<const double> levels = {},
                                            bool gaged = false);

/// The fields of a wide CSV record after the carried columns: line, the
/// numbers of wide_fields(), for each return period the bounds at each of the
/// further `levels` (q<T>_lo<L>, q<T>_hi<L>), kTrailingFields, then
/// kFlatTrailingFields.
std::vector<std::string> wide_result_fields(std::span<const double> levels = {});

/// Records as CSV: a header row naming the fields, then one row per record,
/// every row ending with CR LF. A record begins with the fields of the site's
/// row of the sites file as typed (named as carried_names names them), then
/// its line, the numbers, the bounds at each further level, the proximity
/// outcome, the warnings (joined by semicolons), the error, whether the data
/// are the bundled sample data (true or false), its part (kCombinedPart for
/// the site's own estimate), its method, and for a table with gaged
/// discharges the regression's and the gaged discharge; the fields a record
/// does not have are empty. A basin across regions has the records of its own
/// estimate, then those of each region's, in the order given. (The fields
/// that came later to the records come last, so that the places of the
/// others stay.)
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

/// Records as CSV, one per site (the wide layout): the fields of the site's
/// row as typed (named as carried_names names them), its line, then for each
/// return period the numbers of wide_fields() (q<T>, the bounds q<T>_lo<L>
/// and q<T>_hi<L>, sep<T>, eyr<T>), then for each return period the bounds at
/// each further level, then the proximity outcome (see proximity_field), the
/// warnings (a basin's regions' after their codes), the error, the
/// sample-data mark and the method of the estimate as a whole (see
/// estimate_method_code); a site not estimated has empty numbers. A basin
/// across regions has its own estimate's numbers alone. Every row ends with
/// CR LF.
class WideCsvRecordWriter : public RecordWriter {
 public:
  /// A writer for the sites of a sites file with `columns`, with the
  /// intervals at the further `levels`; both must outlive it.
  explicit WideCsvRecordWriter(const api::SiteColumns& columns, std::span<const double> levels = {})
      : columns_(columns), levels_(levels) {}
  void begin(std::string& out) override;
  void site(std::string& out, const SiteOutcome& outcome) override;
  void end(std::string& out) override;

 private:
  const api::SiteColumns& columns_;
  std::span<const double> levels_;
  // Kept from site to site, so that its room is reused.
  std::string warnings_;
};

/// Appends the header row of CSV records: the carried columns' names (see
/// carried_names), then `results`, and CR LF.
void append_csv_header(std::string& out, const api::SiteColumns& columns,
                       std::span<const std::string> results);

}  // namespace floodfreq::record
