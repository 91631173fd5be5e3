// The record writer: each format's opening, sites and closing.
#include "batch/records/record_writer.h"

#include "batch/common/text_cells.h"
#include "batch/records/csv_records.h"
#include "batch/records/geojson_records.h"
#include "batch/records/json_records.h"

namespace floodfreq::batch {

std::unique_ptr<RecordWriter> make_record_writer(OutputFormat format, const RunDescription& run) {
  switch (format) {
    case OutputFormat::Json:
      return std::make_unique<JsonRecordWriter>(run, JsonRecordWriter::Document);
    case OutputFormat::JsonLines:
      return std::make_unique<JsonRecordWriter>(run, JsonRecordWriter::Lines);
    case OutputFormat::GeoJson:
      return std::make_unique<GeoJsonRecordWriter>(run);
    case OutputFormat::Csv:
      break;
  }
  return std::make_unique<CsvRecordWriter>(run.columns);
}

std::string_view region_field(const SiteRow& site) {
  if (site.region != nullptr) return trim_blanks(as_text(site.region->code));
  return site.region_text;
}

}  // namespace floodfreq::batch
