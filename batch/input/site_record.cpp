// Reading one site from its record, its numbers as the console dialog reads them.
#include "batch/input/site_record.h"

#include "batch/common/batch_failure.h"
#include "record/codes.h"

namespace floodfreq::batch {
namespace {

// A failure put on the row itself rather than thrown, so one bad record costs its own site and the
// reading goes on. A bad header goes through fail below, which ends the reading.
api::SiteFailure malformed(std::string reason) {
  return api::SiteFailure{.problem = api::SiteProblem::MalformedRow, .text = std::move(reason)};
}

[[noreturn]] void fail(const CsvRecord& header, const std::string& reason) {
  throw BatchFailure{"line " + std::to_string(header.line) + ": " + reason};
}

}  // namespace

SiteColumns site_columns_of(const CsvRecord& header, std::span<const api::ColumnChoice> chosen) {
  if (!header.error.empty()) fail(header, "the header is malformed: " + header.error);
  auto columns = api::find_site_columns(header.fields, chosen);
  if (const auto* failed = std::get_if<api::ColumnsFailure>(&columns)) {
    fail(header, record::columns_failure_text(*failed));
  }
  // The failure branch above never returns, so the variant holds the columns here.
  return std::move(std::get<SiteColumns>(columns));
}

void read_site(CsvRecord& record, const SiteColumns& columns, SiteRow& row,
               const api::IntervalLevels* levels) {
  // Counted before take_row_cells moves the fields out of the record; afterwards the record can no
  // longer tell how many it had.
  const std::size_t field_count = record.fields.size();
  api::take_row_cells(columns, std::move(record.fields), record.line, row);
  // The record's own error goes before the field count, since a quoting mistake can also leave the
  // wrong number of fields.
  if (!record.error.empty()) {
    row.site = malformed(record.error);
  } else if (field_count != columns.field_count) {
    row.site = malformed(std::to_string(field_count) + " fields where the header has " +
                         std::to_string(columns.field_count));
  } else {
    api::read_site_row(columns, row, false, levels);
  }
}

SiteRow read_site(CsvRecord record, const SiteColumns& columns, const api::IntervalLevels* levels) {
  SiteRow row;
  read_site(record, columns, row, levels);
  return row;
}

}  // namespace floodfreq::batch
