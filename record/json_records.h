// JSON records: the site objects of a run, in one document or one per line.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "api/site_columns.h"
#include "record/json_writer.h"
#include "record/record_writer.h"

namespace floodfreq::record {

/// Writes the program and data files of a run as the members "program"
/// ({"name", "version"}), "data" ([{"path", "sha256"}, ...], the digest null
/// for a file that could not be read) and "sample_data" (whether they are the
/// bundled synthetic sample data) of the object open in `json`.
void write_provenance(JsonWriter& json, const Provenance& provenance);

/// Writes the members that end a JSON output whose run `failure` stopped
/// before its last site, into the object open in `json`: "complete": false and
/// "failure": the reason, as the error stream tells it. A complete output has
/// neither.
void write_failure_members(JsonWriter& json, std::string_view failure);

/// Writes the site objects of the sites of one table: `site`, `line`,
/// `region`, `inputs` (every cell of the site's row by column name, as typed:
/// a string, or for a column of numbers a number or null; see
/// write_carried_cell), `station` (as typed, or null), `proximity` (null for
/// a site not estimated), `warnings` (an array of codes), `error` (null or
/// the reason), `sample_data` (true or false) and `estimates`: for each
/// return period `return_period`, `discharge`, `sep_percent`, `sep_log`,
/// `equivalent_years`, `intervals` ("50", "67", "90", "95", then each
/// further level by its level_label: each [lower, upper]), `method`, and for
/// a table with gaged discharges `regression_discharge` and `gaged_discharge`
/// (null for a row not weighted); every number as the record fields show it
/// (see number_text), null where it is NaN or infinite. A basin across
/// regions also has `regions`: for each region in the order given its
/// `code`, `share` (percent of the drainage area), `proximity`, `warnings`
/// and `estimates`.
class SiteObjectWriter {
 public:
  /// A writer for the sites of the table of `columns`, with the intervals at
  /// the further `levels`, whose columns have the types `types` (see
  /// carried_types; all text when empty).
  explicit SiteObjectWriter(const api::SiteColumns& columns, std::span<const double> levels = {},
                            std::span<const api::ColumnType> types = {});
  /// Writes the site object of a site's outcome as the next value of `json`.
  void write(JsonWriter& json, const SiteOutcome& outcome) const;

 private:
  void write_estimates(JsonWriter& json, const api::Estimate& estimate) const;
  void write_row(JsonWriter& json, const api::Estimate& estimate, std::size_t i) const;

  const api::SiteColumns& columns_;
  // The keys of the inputs, by column, and their types; the pieces that open
  // the further levels' intervals.
  std::vector<JsonKey> input_keys_;
  std::vector<api::ColumnType> types_;
  std::vector<std::string> level_openings_;
  bool gaged_;
  // Where a row's text is composed before it is written whole.
  mutable std::vector<char> row_room_;
};

/// Sites as JSON objects (see write_site_object), one a line.
class JsonRecordWriter : public RecordWriter {
 public:
  /// How the site objects are laid out.
  enum Layout {
    /// One object: `program`, `data` (see write_provenance) and `sites`, the
    /// array of site objects.
    Document,
    /// The site objects alone, each on a line of its own.
    Lines,
  };

  JsonRecordWriter(const RunDescription& run, Layout layout)
      : run_(run),
        layout_(layout),
        sites_(run.columns, run.levels, run.column_types),
        json_(scratch_) {}
  void begin(std::string& out) override;
  void site(std::string& out, const SiteOutcome& outcome) override;
  void end(std::string& out) override;
  /// A document ends with the failure members (see write_failure_members)
  /// after its sites; JSON lines end with a line of them alone.
  void end_after_failure(std::string& out, std::string_view failure) override;

 private:
  RunDescription run_;
  Layout layout_;
  SiteObjectWriter sites_;
  std::string scratch_;  // where the writer points before the first call
  JsonWriter json_;
};

}  // namespace floodfreq::record
