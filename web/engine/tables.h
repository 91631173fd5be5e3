// The engine's tables as JavaScript values: the regions with their
// characteristics, the return periods, for the page to build its form from.
#pragma once

#include <emscripten/val.h>

#include <span>
#include <string>

namespace floodfreq::web {

/// The regions in menu order: code, title, name and characteristics (column,
/// title, unit symbol and words, observed range as typed in the table).
emscripten::val region_table();

/// The eleven return periods: years, as written in records, and the standard
/// normal deviate the plot's probability axis places them at.
emscripten::val return_period_table();

/// The codes of the regions for people: "A, B, PR, PU, WC or EC".
emscripten::val region_list();

/// The columns of the table of estimates, one per field of a record row
/// beside the site's own: its record field, heading, unit, and the interval
/// it bounds or the estimates it weighs (its group). The numbers, the bounds
/// at the further `levels`, the row's method, then for a table with gaged
/// discharges (`gaged`) the regression's and the gaged discharge.
emscripten::val table_columns(std::span<const double> levels = {}, bool gaged = false);

/// The headings of the site's own record fields that the page shows beside
/// the table (any other such field goes by its name).
emscripten::val site_fields();

/// The gaged columns of a sites file: the record length's, and each return
/// period's (its text) discharge and variance columns.
emscripten::val gaged_columns();

/// The part that the records of a site's own estimate name (a basin's
/// regions' own records name their region).
std::string combined_part();

/// The record fields the page does not show: the line of the sites file (a
/// one-site file's), the error (said in words instead) and the part (each
/// table of rows names its part instead).
emscripten::val fields_not_shown();

/// The record fields the plot draws: the discharge and the bounds of the 90
/// percent prediction interval.
emscripten::val plot_fields();

}  // namespace floodfreq::web
