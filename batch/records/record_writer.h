// The record writer: the records of a batch in the chosen format, one site at a time.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "batch/common/provenance.h"
#include "batch/input/site_columns.h"
#include "batch/input/site_row.h"
#include "batch/records/site_outcome.h"

namespace floodfreq::batch {

/// The output formats of a batch: CSV records, one JSON document, JSON lines,
/// and a GeoJSON FeatureCollection.
enum class OutputFormat { Csv, Json, JsonLines, GeoJson };

/// Composes the records of a batch as its sites come, one site at a time:
/// begin() once, then site() for every site in the order of the sites file,
/// then end() once, also when the run stops early, so that the output is a
/// whole document. Each call appends its text to `out` and ends on a record's
/// end, so that the output may be written between calls.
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
};

/// What the writers of a run are told: the columns of the sites file (whose
/// fields every site's records repeat) and where the output comes from. Both
/// must outlive the writer.
struct RunDescription {
  const SiteColumns& columns;
  const Provenance& provenance;
};

/// The writer of `format`. Throws BatchFailure when the sites file lacks what
/// the format needs (coordinate columns for GeoJSON).
std::unique_ptr<RecordWriter> make_record_writer(OutputFormat format, const RunDescription& run);

/// The region field of a site's records: the region's code ("A", "PR"), or the
/// cell as written when it names no region.
std::string_view region_field(const SiteRow& site);

}  // namespace floodfreq::batch
