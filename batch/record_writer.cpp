/*
 * Picks the record writer for an output format and gives the region text that records show.
 */
#include "batch/record_writer.h"

#include "batch/csv_records.h"
#include "batch/json_records.h"
#include "batch/text_cells.h"

namespace floodfreq::batch {

std::unique_ptr<RecordWriter> make_record_writer(OutputFormat format) {
  switch (format) {
    case OutputFormat::Json:
      return std::make_unique<JsonRecordWriter>();
    case OutputFormat::Csv:
      break;
  }
  return std::make_unique<CsvRecordWriter>();
}

std::string_view region_field(const SiteRequest& site) {
  // A site with a region shows that region's code without its blanks; otherwise the request's own
  // text is kept.
  if (site.region != nullptr) return trim_blanks(as_text(site.region->code));
  return site.region_text;
}

}  // namespace floodfreq::batch
