#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "batch/input/site_request.h"
#include "batch/records/site_outcome.h"

namespace floodfreq::batch {

/// The output formats of a batch.
enum class OutputFormat { Csv, Json };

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

/// The writer of `format`.
std::unique_ptr<RecordWriter> make_record_writer(OutputFormat format);

/// The region field of a site's records: the region's code ("A", "PR"), or the
/// cell as written when it names no region.
std::string_view region_field(const SiteRequest& site);

}  // namespace floodfreq::batch
