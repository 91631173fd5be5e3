// The page's site as a table of sites of one row: the form's fields are its
// columns, in the form's order, as a sites file of the batch would hold them.
#pragma once

#include <emscripten/val.h>

#include <string>
#include <variant>
#include <vector>

#include "api/site_columns.h"
#include "api/site_row.h"

namespace floodfreq::web {

/// Whether the page offers basins that lie in more than one region: its form
/// then offers the share of each region, and the region cell it builds
/// ("PR=70+WC=30") is read as floodfreq-batch reads it.
inline constexpr bool kBasinsAcrossRegions = true;

/// The form's fields as the header and the one row of a sites file, read by
/// the sites file's rules.
class SiteTable {
 public:
  /// Reads the fields of `form` (an object of column names and texts, in the
  /// form's order), with the intervals at the further `levels` (null for none),
  /// which must outlive the table.
  SiteTable(const emscripten::val& form, const api::IntervalLevels* levels);

  /// The columns, or why the fields make no table of sites.
  const std::variant<api::SiteColumns, api::ColumnsFailure>& columns() const { return columns_; }
  /// The row, read; only when the columns are.
  const api::SiteRow& row() const { return row_; }

 private:
  std::vector<std::string> names_;
  std::vector<std::string> cells_;
  std::variant<api::SiteColumns, api::ColumnsFailure> columns_;
  api::SiteRow row_;
};

}  // namespace floodfreq::web
