// The page's answer about one site: its records, as the batch writes them,
// and what the page shows of them; or why the site has none.
#pragma once

#include <emscripten/val.h>

#include <string>
#include <string_view>

#include "api/data_folder.h"
#include "record/provenance.h"
#include "web/engine/site_table.h"

namespace floodfreq::web {

/// The answer about the site of `table` from the data of `folder`: for an
/// estimate, `ok`, its rows (each field's text by its record name, and whether
/// the row lies beyond the observed data), its own record fields, its
/// warnings in words, its summary, and its CSV and JSON records exactly as
/// floodfreq-batch writes them for a sites file of that one row; otherwise
/// `ok` false, the failure in words and the field at fault.
/// `levels` are the further levels the site was read with (null for none);
/// `columns` of the answer are those of the table of its rows (table_columns).
emscripten::val estimate_view(const api::DataFolder& folder, const SiteTable& table,
                              const record::Provenance& provenance,
                              const api::IntervalLevels* levels);

/// The form's field of the further interval levels (not a column of the
/// site's row).
inline constexpr std::string_view kLevelsField = "interval";

/// The answer that there is no estimate: `ok` false, the failure in `words`
/// and the form's field at fault (empty for none).
emscripten::val failure_view(const std::string& words, std::string_view field);

}  // namespace floodfreq::web
