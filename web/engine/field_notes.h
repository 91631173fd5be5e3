// Notes on the form's fields as the user types, before the site is complete:
// a value that cannot be used, or one outside the observed data.
#pragma once

#include <emscripten/val.h>

namespace floodfreq::web {

/// For the fields of `form` (an object of column names and texts) and the
/// regions the site lies in (`regions`, an array of region codes): `fields`,
/// by column name, a note on each field whose value cannot be used (kind
/// "error") or lies outside the range of a region's observed data (kind
/// "warning"), with its words; `missing`, the characteristics the regions
/// need that are still empty; and `prompt`, words asking for them.
emscripten::val field_notes(const emscripten::val& form, const emscripten::val& regions);

}  // namespace floodfreq::web
