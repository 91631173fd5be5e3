// JSON values of the records: numbers, provenance, inputs and site objects.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "batch/common/provenance.h"
#include "batch/estimates/site_estimates.h"
#include "batch/input/site_columns.h"
#include "batch/input/site_row.h"
#include "batch/records/site_outcome.h"

namespace floodfreq::batch {

/// A JSON value that keeps its keys in the order they were added.
using Json = nlohmann::ordered_json;

/// The number a record field shows for `value` with `decimals` decimals (the
/// report's rounding): a whole number for a field of no decimals, null for NaN
/// and the infinities.
Json json_number(float value, int decimals);

/// The program and data files of a run: {"name", "version"} under "program"
/// and [{"path", "sha256"}, ...] under "data" (the digest null for a file that
/// could not be read), added to `object`.
void add_provenance(Json& object, const Provenance& provenance);

/// The fields of the site's row of the sites file, by column name, as typed.
Json json_inputs(const SiteRow& site, const SiteColumns& columns);

/// Appends the site object of a site's outcome (see JsonRecordWriter), on one
/// line.
void append_site_object(std::string& out, const SiteOutcome& outcome, const SiteColumns& columns);

/// `value` as compact JSON text, invalid UTF-8 replaced.
std::string json_text(const Json& value);

}  // namespace floodfreq::batch
