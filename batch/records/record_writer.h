// The record writer of the batch's chosen format.
#pragma once

#include <memory>

#include "record/record_writer.h"

namespace floodfreq::batch {

using record::Provenance;
using record::RecordWriter;
using record::RunDescription;
using record::SiteOutcome;

/// The output formats of a batch: CSV records, one JSON document, JSON lines,
/// and a GeoJSON FeatureCollection.
enum class OutputFormat { Csv, Json, JsonLines, GeoJson };

/// The layouts of CSV records: one record per site and return period, or one
/// per site with every number of the site (see record::wide_fields).
enum class RecordLayout { Long, Wide };

/// The writer of `format` (CSV in `layout`). Throws BatchFailure when the
/// sites file lacks what the format needs (coordinate columns for GeoJSON).
std::unique_ptr<RecordWriter> make_record_writer(OutputFormat format, RecordLayout layout,
                                                 const RunDescription& run);

}  // namespace floodfreq::batch
