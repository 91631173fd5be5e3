// An estimate and its records as the page shows and downloads them.
#include "web/engine/estimate_view.h"

#include "api/characteristic_columns.h"
#include "estimate/return_periods.h"
#include "record/carried_columns.h"
#include "record/codes.h"
#include "record/csv_records.h"
#include "record/fields.h"
#include "record/json_records.h"
#include "record/site_outcome.h"
#include "textio/shortest_text.h"
#include "web/engine/data_view.h"
#include "web/engine/tables.h"
#include "web/engine/words.h"

namespace floodfreq::web {

using emscripten::val;

namespace {

// Makes the owned string that a val is built from here, since most names and codes come as views.
std::string text(std::string_view view) {
  return std::string(view);
}

// The field of the form at fault in a site failure.
std::string_view field_at_fault(const api::SiteFailure& failure) {
  using api::SiteProblem;
  // From the most exact to the least: a characteristic names its own column, then a gaged value
  // its column, and only then does the kind of problem decide. The result may point into
  // `failure`, so it must be used while that lives; failure_view copies it at once.
  if (failure.characteristic) return failure.characteristic->column;
  if (!failure.column.empty()) return failure.column;  // a gaged value's
  switch (failure.problem) {
    case SiteProblem::StationNotANumber:
    case SiteProblem::StationBeyond32Bits:
    case SiteProblem::GagedWithStation:
      return record::field::kStation;
    case SiteProblem::TValuesDoNotFit:
      return kLevelsField;
    case SiteProblem::RegionEmpty:
    case SiteProblem::UnknownRegion:
    case SiteProblem::SharesMalformed:
    case SiteProblem::ShareNotANumber:
    case SiteProblem::ShareNotPositive:
    case SiteProblem::RegionRepeated:
    case SiteProblem::SharesDoNotSum:
      return record::field::kRegion;
    // No single field of the form is to blame; the page then gets an empty field name.
    default:
      return {};
  }
}

// Makes a whole file of one record. The writer appends to the same string in each call, so the
// order begin, site, end is the order of the text. Each call here gets a fresh writer.
std::string records_text(record::RecordWriter& writer, const record::SiteOutcome& outcome) {
  std::string out;
  writer.begin(out);
  writer.site(out, outcome);
  writer.end(out);
  return out;
}

// Empty when the proximity has no entry for a station, so that the entry is not read when there is
// none.
std::string station_area(const api::Proximity& proximity) {
  return proximity.entry ? shortest_text(proximity.entry->drainage_area) + " sq. mi." : "";
}

// The adjustment toward the station, in words.
std::string proximity_words(const api::Proximity& proximity, const std::string& station) {
  // There is no default, so a compiler that checks switches over enumerations can point out a
  // status without words. The empty string at the end is only reached by a value that no case
  // names.
  switch (proximity.status) {
    case ProximityStatus::NotAsked:
      return "none: no station named";
    case ProximityStatus::Adjusted:
      return "adjusted toward station " + station + " (drainage area " + station_area(proximity) +
             ")";
    case ProximityStatus::UnknownStation:
      return "none: station " + station + " is not in the station-ratio file";
    case ProximityStatus::AreaTooDifferent:
      return "none: the drainage area of station " + station + ", " + station_area(proximity) +
             ", differs from the site's by more than half of it";
  }
  return "";
}

// The return periods of the rows beyond the observed data: "at the 200- and
// 500-year return periods", or "at every return period".
std::string beyond_periods(const api::Estimate& estimate) {
  // Needs at least one marked row, which is why it is called only for the warning about observed
  // data. Rows 100, 200 and 500 marked give "at the 100-, 200- and 500-year return periods"; 500
  // alone gives "at the 500-year return period".
  std::vector<std::string> periods;
  for (const EstimateRow& row : estimate.rows) {
    if (row.beyond_observed) periods.push_back(shortest_text(row.return_period));
  }
  // Compared before the list is built, so an estimate with all its rows marked does not spell out
  // each period.
  if (periods.size() == estimate.rows.size()) return "at every return period";
  std::string words = "at the ";
  for (std::size_t k = 0; k < periods.size(); ++k) {
    if (k > 0) words += k + 1 == periods.size() ? "- and " : "-, ";
    words += periods[k];
  }
  return words + (periods.size() == 1 ? "-year return period" : "-year return periods");
}

// `words` ending with a full stop, which a unit ("sq. mi.") may already give.
std::string sentence(std::string words) {
  return words.ends_with('.') ? words : words + ".";
}

// `estimate` must be the one that carries the warning, since the station's area and the marked
// rows are read from it. `station` is the text of the site's row, so the words show the number as
// it was entered.
std::string warning_words(const api::Warning& warning, const api::Estimate& estimate,
                          const std::string& station) {
  switch (warning.kind) {
    case api::WarningKind::UnknownStation:
      return "Station " + station + " is not in the station-ratio file: the estimates are not " +
             "adjusted.";
    case api::WarningKind::AreaTooDifferent:
      return "The drainage area of station " + station + " (" + station_area(estimate.proximity) +
             ") differs from the site's by more than half of it: the estimates are not adjusted.";
    case api::WarningKind::StationBeyond32Bits:
      return "Station " + station + " is beyond the station-ratio file's 32-bit station " +
             "numbers: the estimates are not adjusted.";
    case api::WarningKind::BeyondObservedData:
      return "Beyond the observed data: " + beyond_periods(estimate) +
             " the site lies outside the data the equations were fitted to (the rows marked " +
             "\u2020 in the table, dashed in the plot).";
    case api::WarningKind::NegativeLeverage:
      return "The covariance data gave a negative leverage, taken as 0, for " +
             std::to_string(warning.count) + " return period(s).";
    // This kind of warning must carry its characteristic, which is dereferenced without a test.
    // The unit follows the value and the upper limit only, and `sentence` keeps one full stop when
    // that unit ends in its own.
    case api::WarningKind::OutOfObservedRange: {
      const Characteristic& c = *warning.characteristic;
      return sentence(capitalized(c.label) + " " + with_unit(warning.value, c) +
                      " lies outside the range of the observed data, " + shortest_text(c.low) +
                      " to " + with_unit(c.high, c));
    }
  }
  return "";
}

// A region of an estimate: its one region, or a region of a basin across
// regions with its share and its own estimate.
struct EstimateRegion {
  // Both references point into the program's region table or the caller's estimate and own
  // nothing, so a list of these must not outlive the estimate it was made from.
  const RegionDefinition& region;
  float percent;
  const api::Estimate& estimate;
};

// Gives both kinds of site one shape, so the functions below need only loop. A site in one region
// becomes a single entry of 100 percent that refers to the estimate itself. For a basin across
// regions the entries refer to the parts, so the warnings and the station adjustment shown are
// those of each region, not of the combined estimate. Every part must have its region set.
std::vector<EstimateRegion> regions_of(const api::Estimate& estimate) {
  if (estimate.region) return {{*estimate.region, 100.0f, estimate}};
  std::vector<EstimateRegion> regions;
  for (const api::RegionPart& part : estimate.parts) {
    regions.push_back({*part.estimate.region, part.percent, part.estimate});
  }
  return regions;
}

val warnings_view(const std::vector<EstimateRegion>& regions, const std::string& station) {
  val warnings = val::array();
  for (const EstimateRegion& part : regions) {
    for (const api::Warning& warning : part.estimate.warnings) {
      std::string code;
      record::append_warning_code(code, warning);
      std::string words = warning_words(warning, part.estimate, station);
      // The same warning may come from several regions and is then listed once for each; the
      // prefix, as in "Region PR: ...", tells them apart. A site in one region needs none.
      if (regions.size() > 1)
        words = "Region " + std::string(code_text(part.region)) + ": " + words;
      val item = val::object();
      item.set("code", code);
      item.set("text", words);
      warnings.call<void>("push", item);
    }
  }
  return warnings;
}

// One phrase for each region, even when they are alike, because each region's estimate is adjusted
// by itself: "PR: none: no station named; WC: none: no station named". Without a second region the
// code is left out.
std::string proximity_view(const std::vector<EstimateRegion>& regions, const std::string& station) {
  std::string words;
  for (const EstimateRegion& part : regions) {
    if (!words.empty()) words += "; ";
    if (regions.size() > 1) words += std::string(code_text(part.region)) + ": ";
    words += proximity_words(part.estimate.proximity, station);
  }
  return words;
}

// "A: Appalachian Plateaus and Allegheny Ridges (Rural)", or each region of a
// basin with its share.
std::string regions_words(const std::vector<EstimateRegion>& regions) {
  std::string words;
  for (const EstimateRegion& part : regions) {
    if (!words.empty()) words += "; ";
    words += std::string(code_text(part.region)) + ": " + region_title(part.region);
    // The share is told only when there is more than one; for a single region it is the 100 that
    // regions_of filled in.
    if (regions.size() > 1) words += ", " + shortest_text(part.percent) + " percent";
  }
  return words;
}

// "region A", or "regions PR 70 %, WC 30 %".
std::string regions_short(const std::vector<EstimateRegion>& regions) {
  if (regions.size() == 1) return "region " + std::string(code_text(regions[0].region));
  std::string words = "regions ";
  // Region codes and shares only, without titles, to keep captions and plot titles short. The
  // shares appear in the order of the estimate's parts.
  for (std::size_t k = 0; k < regions.size(); ++k) {
    words += (k > 0 ? ", " : "") + std::string(code_text(regions[k].region)) + " " +
             shortest_text(regions[k].percent) + " %";
  }
  return words;
}

// The characteristics as read from the form, each with its label and unit.
val characteristics_view(const api::Site& site) {
  val list = val::array();
  const auto columns = api::characteristic_columns();
  // The index k is shared: the k-th column describes the k-th entry of both `given` and `value`. A
  // change to the order of one must be made in all.
  for (std::size_t k = 0; k < columns.size(); ++k) {
    // A characteristic left blank is skipped, so that its stored value is not shown as if it had
    // been entered.
    if (!site.characteristics.given[k]) continue;
    val item = val::object();
    item.set("title", capitalized(columns[k]->label));
    item.set("text", with_unit(site.characteristics.value[k], *columns[k]));
    list.call<void>("push", item);
  }
  return list;
}

// The gaged estimates given, in words: "42 years of record; 900 cfs at 2
// years, 5230 cfs at 100 years"; empty for an ungaged site.
std::string gaged_words(const api::GagedValues& gaged) {
  if (!gaged.given()) return "";
  // The years of record are optional and stand apart from the discharges; either may be given
  // without the other.
  std::string words = gaged.years ? shortest_text(*gaged.years) + " years of record" : "";
  std::string values;
  for (std::size_t k = 0; k < kReturnPeriods.size(); ++k) {
    // Zero stands for a return period without a gaged discharge. The index k runs through the
    // return periods, discharges and variances together.
    if (gaged.discharge[k] == 0.0f) continue;
    values += (values.empty() ? "" : ", ") + shortest_text(gaged.discharge[k]) + " cfs at " +
              shortest_text(kReturnPeriods[k].years) + " years";
    // A variance of zero counts as not given and is not mentioned; the discharge still is.
    if (gaged.variance[k] != 0.0f) values += " (variance " + shortest_text(gaged.variance[k]) + ")";
  }
  // The semicolon goes in only between two non-empty parts: 42 years without discharges give "42
  // years of record", and a discharge without years gives "900 cfs at 2 years".
  return words + (words.empty() || values.empty() ? "" : "; ") + values;
}

std::string provenance_words(const record::Provenance& provenance) {
  std::string words = provenance.program + " " + provenance.version;
  for (const record::DataFileDigest& file : provenance.data) {
    // Keeps what follows the last slash, so "./a.txt" becomes "a.txt"; a path without a slash is
    // used whole. The first 12 of the digest's 64 hexadecimal digits are enough to tell files
    // apart by eye.
    const std::size_t slash = file.path.rfind('/');
    const std::string name = slash == std::string::npos ? file.path : file.path.substr(slash + 1);
    words += " \u00b7 " + name + " " + file.sha256.substr(0, 12);
  }
  return words;
}

// Whether each row lies beyond the observed data.
val beyond_view(const api::Estimate& estimate) {
  // Entry k belongs to row k of the estimate, so rows that are not beyond the data must be listed
  // too, as false.
  val beyond = val::array();
  for (const EstimateRow& estimated : estimate.rows) {
    beyond.call<void>("push", estimated.beyond_observed);
  }
  return beyond;
}

// Each region's own estimate of a basin across regions (none for a site in
// one region): the part its records name, a caption, and its rows beyond the
// observed data.
val parts_view(const api::Estimate& estimate) {
  val parts = val::array();
  for (const api::RegionPart& part : estimate.parts) {
    // Each part must have its region set; only the estimate of the whole basin goes without one.
    // The code is used both as the part's name and in its caption.
    const std::string code(code_text(*part.estimate.region));
    val item = val::object();
    item.set("part", code);
    item.set("caption",
             "Region " + code + " alone (" + shortest_text(part.percent) +
                 " percent of the drainage area): " + region_title(*part.estimate.region));
    item.set("beyond", beyond_view(part.estimate));
    parts.call<void>("push", item);
  }
  return parts;
}

// Builds everything the page needs for a successful estimate in one object. The row must hold a
// Site, not a failure: std::get would throw otherwise, and estimate_view has ruled that out before
// it calls this.
val estimated_view(const api::Estimate& estimate, const SiteTable& table,
                   const api::SiteColumns& columns, const record::Provenance& provenance,
                   std::span<const double> levels) {
  const api::SiteRow& row = table.row();
  // These refer into `estimate`, which the caller keeps alive for the whole call. The texts made
  // from them are copied into `view`, so nothing in the result points back.
  const std::vector<EstimateRegion> regions = regions_of(estimate);
  val view = val::object();
  view.set("ok", true);
  // The rows of the whole site's estimate; those of each region of a basin are under "parts".
  view.set("beyond", beyond_view(estimate));
  view.set("warnings", warnings_view(regions, row.station_text));
  view.set("proximityText", proximity_view(regions, row.station_text));
  view.set("regionText", regions_words(regions));
  view.set("characteristics", characteristics_view(std::get<api::Site>(row.site)));
  view.set("gagedText", gaged_words(std::get<api::Site>(row.site).gaged));
  // With an id of 12 the caption is "Estimates for 12, region A", and without one "Estimates,
  // region A". The short plot title leaves the id out in either case.
  const std::string of_site = row.id.empty() ? "" : " for " + row.id;
  view.set("caption", "Estimates" + of_site + ", " + regions_short(regions));
  view.set("plotTitle", "Frequency curve" + of_site + ", " + regions_short(regions));
  view.set("plotShortTitle", "Frequency curve, " + regions_short(regions));
  view.set("plotCaption", "The estimates of the table with their 90 percent prediction interval; " +
                              std::string("the probability axis is normal, the discharge axis ") +
                              "logarithmic.");
  view.set("provenance", provenance_words(provenance));
  // Holds the address of the estimate, not a copy. Both writers below get this one outcome, so the
  // CSV and the JSON tell of the same row and estimate.
  const record::SiteOutcome outcome{
      .row = row, .estimate = &estimate, .sample_data = estimate.sample_data};
  // Made from the same levels and columns as the two writers below. Whether gaged discharges were
  // given changes the table's columns, so this must agree with the site's own columns.
  view.set("columns", table_columns(levels, columns.has_gaged_discharge()));
  view.set("parts", parts_view(estimate));
  record::CsvRecordWriter csv(columns, levels);
  view.set("csv", records_text(csv, outcome));
  // The page's site is a table of one row: its columns typed by its cells, as
  // the batch types the columns of a sites file.
  const std::vector<api::ColumnType> types =
      record::row_cell_types(row.inputs, columns.decimal_mark);
  // `types` is a named variable and not a temporary in the call, so it lives until the writer has
  // finished, whether the writer copies it or only refers to it. Unlike the CSV writer, this one
  // also gets the provenance.
  record::JsonRecordWriter json(
      {.columns = columns, .provenance = provenance, .levels = levels, .column_types = types},
      record::JsonRecordWriter::Document);
  view.set("json", records_text(json, outcome));
  return view;
}

}  // namespace

// Sets only "ok", "failure" and "field", so "ok" must be read before any key of an estimate. An
// empty field means that the failure belongs to no one field, as with a data file or the columns.
val failure_view(const std::string& words, std::string_view field) {
  val view = val::object();
  view.set("ok", false);
  view.set("failure", words);
  view.set("field", text(field));
  return view;
}

// The checks go in the order in which each result depends on the last: columns, then the site read
// from the row, then its estimate. Each std::get relies on the test before it and would throw if
// that were moved or dropped. Every failure returns the same shape from failure_view.
val estimate_view(const api::DataFolder& folder, const SiteTable& table,
                  const record::Provenance& provenance, const api::IntervalLevels* levels) {
  if (const auto* failed = std::get_if<api::ColumnsFailure>(&table.columns())) {
    return failure_view(record::columns_failure_text(*failed), "");
  }
  const api::SiteColumns& columns = std::get<api::SiteColumns>(table.columns());
  const api::SiteRow& row = table.row();
  if (const auto* failed = std::get_if<api::SiteFailure>(&row.site)) {
    return failure_view(record::site_failure_text(*failed), field_at_fault(*failed));
  }
  // A site that was read without fault can still fail here, for a reason of its own or because of
  // a data file. `answer` owns the estimate, and the views built from it are finished before it
  // goes.
  const api::SiteAnswer answer = folder.estimate(std::get<api::Site>(row.site));
  if (const auto* failed = std::get_if<api::SiteFailure>(&answer)) {
    return failure_view(record::site_failure_text(*failed), field_at_fault(*failed));
  }
  // The form is not at fault here, so no field is named.
  if (const auto* failed = std::get_if<api::DataFileFailure>(&answer)) {
    return failure_view(data_failure_words(*failed), "");
  }
  // A null `levels` means that no further interval levels were asked for and becomes an empty
  // span. Otherwise the span may refer to `levels`, which must outlive the call.
  return estimated_view(std::get<api::Estimate>(answer), table, columns, provenance,
                        levels ? levels->percents() : std::span<const double>());
}

}  // namespace floodfreq::web
