// A writer of the records of many sites, one site at a time, in one format.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "api/cell_numbers.h"
#include "api/site_columns.h"
#include "record/provenance.h"
#include "record/site_outcome.h"

namespace floodfreq::record {

/// Composes the records of a run as its sites come, one site at a time:
/// begin() once, then site() for every site in order, then end() once, also
/// when the run stops early, so that the output is a whole document. Each call
/// appends its text to `out` and ends on a record's end, so that the output
/// may be written between calls.
class RecordWriter {
 public:
  virtual ~RecordWriter() = default;
  /// What comes before the first record.
  virtual void begin(std::string& out) = 0;
  /// The records of one site: one per return period for an estimated site, or
  /// one error record saying why it was not estimated.
  virtual void site(std::string& out, const SiteOutcome& outcome) = 0;
  /// What comes after the last record.
  virtual void end(std::string& out) = 0;
  /// What comes after the last record when `failure` stopped the run before
  /// its last site, in place of end(): what end() writes, but for a JSON
  /// output, which says it is not complete (see write_failure_members).
  virtual void end_after_failure(std::string& out, std::string_view /*failure*/) { end(out); }
};

/// What the writers of a run are told: the columns of the table of sites
/// (whose cells every site's records repeat), where the output comes from,
/// the levels of the intervals asked beyond the four fixed ones (those of
/// every estimate's `levels`, in their order), and the types of the columns
/// in a typed output (see carried_types; all text when empty). All must
/// outlive the writer.
struct RunDescription {
  const api::SiteColumns& columns;
  const Provenance& provenance;
  std::span<const double> levels = {};
  std::span<const api::ColumnType> column_types = {};
};

}  // namespace floodfreq::record
