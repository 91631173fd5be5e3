// One site of the sites file, read from its record by the header's columns.
#pragma once

#include "api/site_columns.h"
#include "api/site_row.h"
#include "batch/input/csv_reader.h"

namespace floodfreq::batch {

using api::SiteColumns;
using api::SiteRow;

/// The columns of the sites file's header record, with the columns `chosen`
/// for their fields (see api::find_site_columns). Throws BatchFailure, naming
/// the header's line, when the header is malformed or its names do not make a
/// table of sites.
SiteColumns site_columns_of(const CsvRecord& header,
                            std::span<const api::ColumnChoice> chosen = {});

/// Reads the site of `record` by the header's `columns` into `row` (whose
/// storage is reused): the record's cells, then the site by the sites file's
/// rules (see api::read_site_row), with the intervals at `levels` when given,
/// unless the record itself is malformed or has more or fewer fields than the
/// header, which is its failure. The rows without the proximity adjustment
/// are not asked for. The record's fields are taken into the row (see
/// api::take_row_cells).
void read_site(CsvRecord& record, const SiteColumns& columns, SiteRow& row,
               const api::IntervalLevels* levels = nullptr);

/// read_site into a new row.
SiteRow read_site(CsvRecord record, const SiteColumns& columns,
                  const api::IntervalLevels* levels = nullptr);

}  // namespace floodfreq::batch
