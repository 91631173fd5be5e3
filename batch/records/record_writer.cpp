// The writer of each output format.
#include "batch/records/record_writer.h"

#include "batch/records/geojson_records.h"
#include "record/csv_records.h"
#include "record/json_records.h"

namespace floodfreq::batch {

// Each format maps to one writer class; the two JSON formats share a class and differ only in the
// mode passed to it.
std::unique_ptr<RecordWriter> make_record_writer(OutputFormat format, RecordLayout layout,
                                                 const RunDescription& run) {
  switch (format) {
    case OutputFormat::Json:
      return std::make_unique<record::JsonRecordWriter>(run, record::JsonRecordWriter::Document);
    case OutputFormat::JsonLines:
      return std::make_unique<record::JsonRecordWriter>(run, record::JsonRecordWriter::Lines);
    case OutputFormat::GeoJson:
      return std::make_unique<GeoJsonRecordWriter>(run);
    // CSV alone leaves the switch, since it alone depends on `layout`; the other formats return
    // before `layout` is looked at.
    case OutputFormat::Csv:
      break;
  }
  // Any layout but Wide gets the long records.
  if (layout == RecordLayout::Wide)
    return std::make_unique<record::WideCsvRecordWriter>(run.columns, run.levels);
  return std::make_unique<record::CsvRecordWriter>(run.columns, run.levels);
}

}  // namespace floodfreq::batch
