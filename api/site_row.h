// One row of a table of sites: its cells as typed, by the table's columns, and
// the site read from them by the sites file's rules.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "api/site_columns.h"
#include "api/site_failure.h"
#include "api/site_request.h"

namespace floodfreq::api {

/// One row of a table of sites.
struct SiteRow {
  /// The site's identifier as the table holds it (empty when the row has no
  /// such cell); "line N" (N its line) when the table has no key column.
  std::string id;
  /// Every cell of the row as the table holds it, one for each column (empty
  /// cells added to a row that has fewer, and those beyond the columns' count
  /// left out).
  std::vector<std::string> inputs;
  /// The line of the sites file on which the row begins (the row's number
  /// elsewhere).
  std::int64_t line = 0;
  /// The region cell without the blanks around it, as written.
  std::string region_text;
  /// The station cell without the blanks around it, as typed ("01606350").
  std::string station_text;
  /// The site read from the row, or why it cannot be estimated.
  std::variant<Site, SiteFailure> site;

  bool ok() const { return std::holds_alternative<Site>(site); }
  /// The region the row's region cell names; null when it names none (or the
  /// row could not be read that far).
  const RegionDefinition* region() const;
};

/// Takes the cells of a row of the table of `columns` into `row` (its
/// inputs, identifier, region and station cells and line), leaving its site
/// unread. `row` may be one taken before: its storage is reused.
void take_row_cells(const SiteColumns& columns, std::span<const std::string> cells,
                    std::int64_t line, SiteRow& row);
/// take_row_cells that takes the cells themselves instead of copies: `cells`
/// is left holding what the row held before (whose room a reader of the next
/// row may reuse).
void take_row_cells(const SiteColumns& columns, std::vector<std::string>&& cells, std::int64_t line,
                    SiteRow& row);

/// Names in `failure`, a site's failure NoSuchColumn, the column of the table
/// that looks like the characteristic missing, if one does (its `text`; see
/// SiteColumns::near_misses).
void name_near_miss(const SiteColumns& columns, SiteFailure& failure);

/// Reads the site of a row whose cells were taken (read_site of its cells by
/// the columns, with their decimal mark; see SiteCells), into row.site, its
/// failure's near miss named (see name_near_miss). `unadjusted` and `levels`
/// as SiteRequest's.
void read_site_row(const SiteColumns& columns, SiteRow& row, bool unadjusted = true,
                   const IntervalLevels* levels = nullptr);

}  // namespace floodfreq::api
