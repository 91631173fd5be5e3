// The JSON records of a batch: one document, or one site object a line.
#pragma once

#include <string>

#include "batch/records/record_writer.h"

namespace floodfreq::batch {

/// Sites as JSON objects, one a line. A site object holds `site`, `line`,
/// `region`, `inputs` (every field of the site's row as typed, by column name),
/// `station` (as typed, or null), `proximity` (null for a site not estimated),
/// `warnings` (an array of codes), `error` (null or the reason) and
/// `estimates`: for each return period `return_period`, `discharge`,
/// `sep_percent`, `sep_log`, `equivalent_years` and `intervals` ("50", "67",
/// "90", "95": each [lower, upper]); numbers that are NaN or infinite are null.
/// Text that is not valid UTF-8 has the offending bytes replaced.
class JsonRecordWriter : public RecordWriter {
 public:
  /// How the site objects are laid out.
  enum Layout {
    /// One object: `program` (name, version), `data` (path and sha256 of each
    /// data file) and `sites`, the array of site objects.
    Document,
    /// The site objects alone, each on a line of its own.
    Lines,
  };

  JsonRecordWriter(const RunDescription& run, Layout layout) : run_(run), layout_(layout) {}
  void begin(std::string& out) override;
  void site(std::string& out, const SiteOutcome& outcome) override;
  void end(std::string& out) override;

 private:
  void separate(std::string& out);

  RunDescription run_;
  Layout layout_;
  bool first_ = true;
};

}  // namespace floodfreq::batch
