// Each field of the form read on its own, by the sites file's rules.
#include "web/engine/field_notes.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "api/characteristic_columns.h"
#include "api/region_shares.h"
#include "api/site_request.h"
#include "estimate/site_estimate.h"
#include "record/codes.h"
#include "textio/shortest_text.h"
#include "web/engine/form_cells.h"
#include "web/engine/words.h"

namespace floodfreq::web {

using emscripten::val;

namespace {

// A number that every characteristic cell reads: it stands in for the other
// fields while one is read, so that the reading speaks of that one alone.
constexpr std::string_view kStandIn = "1";

val note(const char* kind, const std::string& words) {
  val item = val::object();
  item.set("kind", std::string(kind));
  item.set("text", words);
  return item;
}

// The regions of the codes in `codes`, those the table knows, each once.
std::vector<const RegionDefinition*> regions_of(const val& codes) {
  std::vector<const RegionDefinition*> regions;
  const int count = codes["length"].as<int>();
  for (int k = 0; k < count; ++k) {
    const auto region = api::read_region(codes[k].as<std::string>());
    if (const auto* const* found = std::get_if<const RegionDefinition*>(&region)) {
      if (std::find(regions.begin(), regions.end(), *found) == regions.end()) {
        regions.push_back(*found);
      }
    }
  }
  return regions;
}

// One region's cells of the form with every characteristic but the one at
// `kept` (an index into characteristic_columns()) standing in, and the
// station only when none is kept.
struct OneField {
  std::string code;
  std::vector<std::optional<std::string_view>> views;
  bool station;

  OneField(const FormCells& form, const RegionDefinition& region, std::optional<std::size_t> kept)
      : code(code_text(region)), views(form.views()), station(!kept) {
    for (const std::size_t k : api::region_characteristic_columns(region)) {
      if (k != kept) views[k] = kStandIn;
    }
  }
  api::SiteCells cells(const FormCells& form) const {
    api::SiteCells cells = form.cells(views);
    cells.region = code;
    if (!station) cells.station = {};
    return cells;
  }
};

// "the drainage area and the land slope"
std::string listed(const std::vector<std::string>& labels) {
  std::string words;
  for (std::size_t k = 0; k < labels.size(); ++k) {
    if (k > 0) words += k + 1 == labels.size() ? " and " : ", ";
    words += "the " + labels[k];
  }
  return words;
}

// What the notes say so far of each field.
struct Notes {
  std::map<std::string, val> fields;
  std::vector<std::string> missing;
  std::vector<std::string> missing_labels;
  // The observed ranges a field's value lies outside, by field.
  std::map<std::string, std::vector<std::string>> outside;
};

// Reads the field of characteristic `k` as a site of `region` reads it.
void read_field(const FormCells& form, const RegionDefinition& region, std::size_t k, bool several,
                Notes& notes) {
  const Characteristic& c = *api::characteristic_columns()[k];
  const std::string column(c.column);
  if (notes.fields.contains(column)) return;  // an error, said once
  const OneField one(form, region, k);
  const auto read = api::read_site(one.cells(form));
  if (const auto* failed = std::get_if<api::SiteFailure>(&read)) {
    if (failed->characteristic == nullptr || failed->characteristic->column != c.column) return;
    if (failed->problem == api::SiteProblem::CellEmpty ||
        failed->problem == api::SiteProblem::NoSuchColumn) {
      if (std::find(notes.missing.begin(), notes.missing.end(), column) == notes.missing.end()) {
        notes.missing.push_back(column);
        notes.missing_labels.push_back(std::string(c.label));
      }
    } else {
      notes.fields.insert_or_assign(column, note("error", record::site_failure_text(*failed)));
      notes.outside.erase(column);
    }
    return;
  }
  const Characteristics values = api::region_values(std::get<api::Site>(read));
  for (const Characteristic* out : range_warnings(region, values).outside()) {
    if (out->column != c.column) continue;
    const std::string range = shortest_text(out->low) + " to " + with_unit(out->high, *out);
    notes.outside[column].push_back(several ? range + " in region " + one.code : range);
  }
}

}  // namespace

val field_notes(const val& form, const val& codes) {
  const FormCells cells(form);
  const std::vector<const RegionDefinition*> regions = regions_of(codes);
  Notes notes;
  for (const RegionDefinition* region : regions) {
    for (const std::size_t k : api::region_characteristic_columns(*region)) {
      read_field(cells, *region, k, regions.size() > 1, notes);
    }
  }
  val fields = val::object();
  for (const auto& [column, item] : notes.fields)
    fields.set(column, item);
  for (const auto& [column, ranges] : notes.outside) {
    std::string words = "Outside the range of the observed data, ";
    for (std::size_t k = 0; k < ranges.size(); ++k)
      words += (k > 0 ? "; " : "") + ranges[k];
    fields.set(column, note("warning", words));
  }
  if (!regions.empty()) {
    const OneField one(cells, *regions.front(), std::nullopt);
    const auto station = api::read_site(one.cells(cells));
    if (const auto* failed = std::get_if<api::SiteFailure>(&station)) {
      fields.set("station", note("error", record::site_failure_text(*failed)));
    }
  }
  // A basin's shares, read as the region cell reads them.
  const std::string region_cell = form["region"].isString() ? form["region"].as<std::string>() : "";
  if (api::holds_shares(region_cell)) {
    const auto shares = api::read_region_shares(region_cell);
    if (const auto* failed = std::get_if<api::SiteFailure>(&shares)) {
      fields.set("region", note("error", record::site_failure_text(*failed)));
    }
  }
  val missing = val::array();
  for (const std::string& column : notes.missing)
    missing.call<void>("push", column);
  std::string prompt;
  if (regions.empty()) {
    missing.call<void>("push", std::string("region"));
    prompt = "Give the share of the drainage area in each region of the basin.";
  } else if (!notes.missing.empty()) {
    prompt = "Enter " + listed(notes.missing_labels) + " to see the site's estimates.";
  }
  val answer = val::object();
  answer.set("fields", fields);
  answer.set("missing", missing);
  answer.set("prompt", prompt);
  return answer;
}

}  // namespace floodfreq::web
