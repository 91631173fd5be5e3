// The columns of a table carried through to its records: their names in a
// record's header (a name a result field takes gets the prefix input_), and
// their types in a typed output (JSON and GeoJSON numbers or strings).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/cell_numbers.h"
#include "api/site_columns.h"
#include "record/json_writer.h"

namespace floodfreq::record {

/// The prefix of a carried column named like a result field.
inline constexpr std::string_view kInputPrefix = "input_";

/// The names under which the columns `names` are carried into records whose
/// result fields are `results`: each as it is, but for one whose name (as
/// column_key compares names) a result field takes, which gets kInputPrefix,
/// again while another column or result has that name ("error" becomes
/// "input_error", or "input_input_error" beside a column "input_error"). No
/// two names of a record's header are then the same.
std::vector<std::string> carried_names(std::span<const std::string> names,
                                       std::span<const std::string> results);

/// The types of the carried columns of the table `columns` in a typed output,
/// from the types their cells give (`found`, by column; empty: all text):
/// the key and the station stay text; the characteristics and the
/// coordinates that hold numbers are reals, so that a GIS gives them a field
/// of reals even when every value is whole; the others as found.
std::vector<api::ColumnType> carried_types(const api::SiteColumns& columns,
                                           std::span<const api::ColumnType> found);

/// The types that the cells of one row give their columns (a table of that
/// one row, as a page's single site is): each cell's kind read with `mark`
/// (see api::ColumnTyping).
std::vector<api::ColumnType> row_cell_types(std::span<const std::string> cells,
                                            api::DecimalMark mark);

/// Writes a carried cell as the next value of `json`: a string for a text
/// column; for a number column, null for an empty cell and the number for
/// one (a real column's whole numbers with ".0", so that JSON readers see
/// reals), and, should a cell not be a number after all (a file changed since
/// its columns were typed), the cell as a string. Never a number for text.
void write_carried_cell(JsonWriter& json, std::string_view cell, api::ColumnType type,
                        api::DecimalMark mark);

}  // namespace floodfreq::record
