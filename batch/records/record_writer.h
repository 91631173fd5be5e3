#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "batch/estimates/site_estimates.h"
#include "batch/input/site_request.h"

namespace floodfreq::batch {

/// The output formats of a batch.
enum class OutputFormat { Csv, Json };

/// Composes the batch's output: one record per site and return period, or one
/// error record for a site that could not be estimated. Each call appends its
/// text to `out`.
class RecordWriter {
 public:
  virtual ~RecordWriter() = default;
  /// What comes before the first record.
  virtual void begin(std::string& out) = 0;
  /// The eleven records of an estimated site.
  virtual void estimates(std::string& out, const SiteRequest& site,
                         const SiteEstimates& estimates) = 0;
  /// The error record of a site that was not estimated, saying why.
  virtual void error(std::string& out, const SiteRequest& site, std::string_view reason) = 0;
  /// What comes after the last record.
  virtual void end(std::string& out) = 0;
};

/// The writer of `format`.
std::unique_ptr<RecordWriter> make_record_writer(OutputFormat format);

/// The region field of a site's records: the region's code ("A", "PR"), or the
/// cell as written when it names no region.
std::string_view region_field(const SiteRequest& site);

}  // namespace floodfreq::batch
