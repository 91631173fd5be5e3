// Reading one site from its record, its numbers as the console dialog reads them.
#include "batch/input/site_row.h"

#include <algorithm>
#include <cmath>

#include "batch/common/text_cells.h"
#include "textio/free_form.h"
#include "textio/shortest_text.h"

namespace floodfreq::batch {
namespace {

// Puts the cell between quotation marks as it is; quotation marks inside the text are not escaped.
std::string quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}

// The region the cell names, or an error.
std::string read_region(SiteRow& site) {
  if (site.region_text.empty()) return "the region is empty";
  const std::string code = upper_case(site.region_text);
  // Codes have at most two characters, so a longer cell such as APU is not looked up. Its region
  // stays null and gets the same message as an unknown code.
  if (code.size() <= 2) site.region = find_region(region_code(code));
  if (site.region == nullptr) {
    return "unknown region " + quoted(site.region_text) + " (expected " + region_code_list(" or ") +
           ")";
  }
  return {};
}

// Needs site.region to be set and the record to have as many fields as the header, because it
// dereferences the one and indexes the other unchecked; read_site below sees to both. Stops at the
// first characteristic that fails.
std::string read_characteristics(const CsvRecord& record, const SiteColumns& columns,
                                 SiteRow& site) {
  const RegionDefinition& region = *site.region;
  const auto used = region_characteristic_columns(region);
  for (std::size_t c = 0; c < used.size(); ++c) {
    const std::string_view name = region.asked()[c].column;
    // used[c] and asked()[c] describe the same characteristic: the first gives its place in the
    // table, the second its name.
    const std::optional<std::size_t>& column = columns.characteristic[used[c]];
    if (!column) {
      return "region " + std::string(code_text(region)) + " needs " + std::string(name) +
             ", and the header has no such column";
    }
    const std::string_view cell = trim_blanks(record.fields[*column]);
    if (cell.empty()) {
      return std::string(name) + " is empty; region " + std::string(code_text(region)) +
             " needs it";
    }
    // Parsed straight into the site, so after a failure the characteristics before this one stay
    // filled in.
    float& value = site.characteristics[c];
    if (!parse_free_real(cell, value))
      return std::string(name) + " " + quoted(cell) + " is not a number";
    // Text can be a well-formed number and still not fit a float, so a value that is not finite
    // gets a message of its own.
    if (!std::isfinite(value)) {
      return std::string(name) + " " + std::string(cell) + " is beyond single precision";
    }
  }
  return {};
}

// The station is optional: an empty cell is no error and leaves site.station without a value. Only
// a cell that holds something must parse.
std::string read_station(SiteRow& site) {
  const std::string_view cell = site.station_text;
  if (cell.empty()) return {};
  std::int32_t number = 0;
  switch (parse_free_integer(cell, number)) {
    case IntegerParse::Ok:
      site.station = number;
      return {};
    case IntegerParse::Syntax:
      return "station " + quoted(cell) + " is not a station number";
    case IntegerParse::OutOfRange:
      return "station " + std::string(cell) + " is beyond 32 bits";
  }
  return {};
}

// The region's gate: the urban equations refuse a site below their least
// impervious area.
std::string check_gate(const SiteRow& site) {
  const SiteGate& gate = site.region->gate;
  if (!gate.applies) return {};
  const std::size_t c = static_cast<std::size_t>(gate.characteristic);
  // A value equal to the minimum passes: with a minimum of 10, 9.99 is refused and 10 is not. The
  // index counts in the region's own order, the one read_characteristics filled.
  if (!(site.characteristics[c] < gate.minimum)) return {};
  const std::string_view name = site.region->asked()[c].column;
  return std::string(name) + " " + shortest_text(site.characteristics[c]) + " is below " +
         shortest_text(gate.minimum) +
         " percent, too little for the urban equations: use Piedmont Rural (region PR) instead";
}

}  // namespace

SiteRow read_site(const CsvRecord& record, const SiteColumns& columns) {
  SiteRow site;
  site.line = record.line;
  // The record may be shorter than the header, as its field count is checked only further down, so
  // the index is tested first. The identifier and region are taken before any check so that a
  // failed site can still be named.
  if (columns.site < record.fields.size()) site.id = record.fields[columns.site];
  if (columns.region < record.fields.size()) {
    site.region_text = std::string(trim_blanks(record.fields[columns.region]));
  }
  site.inputs.assign(record.fields.begin(),
                     record.fields.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                 record.fields.size(), columns.field_count)));
  // Pads a short record with empty fields; the std::min above has cut a long one. With 12 columns,
  // 11 fields gain one and 13 lose one, so the station's index below lies within `inputs`.
  site.inputs.resize(columns.field_count);
  if (columns.station) site.station_text = trim_blanks(site.inputs[*columns.station]);
  if (!record.error.empty()) {
    site.error = record.error;
    return site;
  }
  if (record.fields.size() != columns.field_count) {
    site.error = std::to_string(record.fields.size()) + " fields where the header has " +
                 std::to_string(columns.field_count);
    return site;
  }
  // Each step runs only while `error` is empty, which keeps the first reason found. The order
  // matters: the characteristics need the region, and the gate needs the characteristics.
  site.error = read_region(site);
  if (site.ok()) site.error = read_characteristics(record, columns, site);
  if (site.ok()) site.error = read_station(site);
  if (site.ok()) site.error = check_gate(site);
  return site;
}

}  // namespace floodfreq::batch
