// A site page composed from the estimate: its sections in order, each a small function.
#include "site_report/site_page.h"

#include <algorithm>
#include <vector>

#include "api/characteristic_columns.h"
#include "estimate/return_periods.h"
#include "plot/frequency_plot.h"
#include "plot/plot_scales.h"
#include "record/fields.h"
#include "record/number_text.h"
#include "site_report/html_text.h"
#include "site_report/site_words.h"
#include "textio/letter_case.h"
#include "textio/shortest_text.h"

namespace floodfreq::site_report {

// Builds an HTML page by appending to one string that each section function receives by reference.
// `site_page` fixes the order: style and print rules in the head, then heading, inputs, warnings,
// table of estimates, plot and provenance. The sections escape text from the row and the run with
// `append_html` or `html`, and the print rules use `css_string`. `regional_estimates` gives the
// sections one list to walk, whether the estimate is for one region or for a basin's parts. The
// functions share no state beyond their arguments.
std::string_view report_style() {
  return R"(:root { color: #111; background: #fff; }
body { font-family: "DejaVu Sans", Verdana, Arial, sans-serif; font-size: 10.5pt; margin: 1.5em auto; max-width: 60em; padding: 0 1em; line-height: 1.3; }
h1 { font-size: 1.5em; margin: 0 0 0.1em; }
h2 { font-size: 1.05em; margin: 0.9em 0 0.3em; border-bottom: 1px solid #999; padding-bottom: 0.1em; }
p { margin: 0.3em 0; }
.kind { text-transform: uppercase; letter-spacing: 0.08em; font-size: 0.8em; color: #444; margin: 0; }
.region { font-size: 1.05em; margin: 0.1em 0 0.4em; }
.sample { border: 2px solid #b91c1c; color: #7f1d1d; background: #fef2f2; font-weight: bold; padding: 0.3em 0.6em; margin: 0.5em 0; }
table { border-collapse: collapse; width: 100%; break-inside: avoid; }
th, td { border: 1px solid #bbb; padding: 0.15em 0.4em; vertical-align: top; }
th { background: #eef2f7; text-align: left; font-weight: bold; }
th.c { text-align: center; }
.index td:first-child { min-width: 12em; }
abbr { text-decoration: none; }
.wide { overflow-x: auto; }
td.n, th.n { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
tr.out td { background: #fff4d6; }
.mark { color: #b45309; font-weight: bold; }
.columns { display: grid; grid-template-columns: 11fr 9fr; gap: 0 1.2em; }
figure { margin: 0.6em 0 0; text-align: center; break-inside: avoid; }
figure svg { width: 100%; max-width: 46em; height: auto; }
ul.warnings { margin: 0.2em 0; padding-left: 1.2em; }
dl.provenance { display: grid; grid-template-columns: max-content 1fr; gap: 0.05em 0.8em; margin: 0.2em 0; font-size: 0.9em; }
dl.provenance dt { font-weight: bold; }
dl.provenance dd { margin: 0; overflow-wrap: anywhere; }
code { font-family: "DejaVu Sans Mono", monospace; font-size: 0.95em; }
.note { font-size: 0.85em; color: #333; }
a { color: #0b4f9c; }
@media print {
  body { font-size: 7.6pt; margin: 0; max-width: none; padding: 0; }
  h2 { margin: 0.55em 0 0.2em; }
  .sample { padding: 0.15em 0.5em; margin: 0.3em 0; }
  figure svg { width: 152mm; max-width: none; }
  .wide { overflow: visible; }
  a { color: inherit; text-decoration: none; }
  .index tr { break-inside: avoid; }
})";
}

namespace {

using record::kNumericFields;

// A record number's text, as the CSV and JSON records hold it.
std::string number(float value, int decimals) {
  // The digits are copied into a string of their own, so the result does not depend on `room`,
  // which ends with this call.
  record::NumberText room;
  return std::string(record::number_text(value, decimals, room));
}

// `field` is a position in `kNumericFields`, whose entry supplies both the way to read the value
// and its number of decimals. It is not checked, so callers pass the record's own field constants.
std::string field_text(std::size_t field, const EstimateRow& row) {
  return number(kNumericFields[field].value(row), kNumericFields[field].decimals);
}

// A discharge as the tables show it: the record's digits, grouped.
std::string discharge(float value) {
  return grouped(number(value, 0));
}

// Escapes `text` itself, so callers pass raw text; markup given here would show up as characters
// on the page. Cells that need a tag inside are therefore written out by hand. A numeric cell gets
// class n, which aligns it right and keeps it on one line.
void cell(std::string& out, std::string_view text, bool numeric = true) {
  out += numeric ? "<td class=\"n\">" : "<td>";
  append_html(out, text);
  out += "</td>";
}

// The estimates of one region: the site's own, or each part of a basin.
std::vector<const api::Estimate*> regional_estimates(const api::Estimate& estimate) {
  // The pointers lead into `estimate` and its parts, so the list must not outlive it. Callers
  // follow `region` of each entry without a test, which is why an estimate with no region of its
  // own is left out here and why each part must have one.
  std::vector<const api::Estimate*> estimates;
  if (estimate.region) estimates.push_back(&estimate);
  for (const api::RegionPart& part : estimate.parts)
    estimates.push_back(&part.estimate);
  return estimates;
}

void header(std::string& out, const ReportRun& run, const api::SiteRow& row,
            const api::Estimate& estimate) {
  out += "<header>\n<p class=\"kind\">Flood-frequency estimate for a stream site</p>\n<h1>Site ";
  append_html(out, row.id.empty() ? "(no identifier)" : row.id);
  out += "</h1>\n<p class=\"region\">";
  append_html(out, region_words(estimate));
  out += "</p>\n";
  if (run.sample_data) {
    out +=
        "<p class=\"sample\">Computed with the bundled synthetic sample data: these estimates "
        "are not for design.</p>\n";
  }
  out += "</header>\n";
}

// Whether a warning says that `characteristic` lies out of its range.
bool out_of_range(const api::Estimate& estimate, const Characteristic& characteristic) {
  for (const api::Estimate* one : regional_estimates(estimate)) {
    for (const api::Warning& warning : one->warnings) {
      // The kind is tested before `characteristic` is followed, so only a warning of this kind
      // needs to carry one.
      if (warning.kind == api::WarningKind::OutOfObservedRange &&
          warning.characteristic->column == characteristic.column) {
        return true;
      }
    }
  }
  return false;
}

// The observed range of the characteristic of column `column` in each region
// of the estimate that asks for it ("2 to 90 %", "PR: 2 to 90 %; WC: ...").
std::string observed_range(const api::Estimate& estimate, std::string_view column) {
  // An empty result means that no region asks for the column, and `inputs` leaves such a row out.
  // A region that asks but has no checked range adds "not given", so its row stays.
  const std::vector<const api::Estimate*> estimates = regional_estimates(estimate);
  std::string range;
  for (const api::Estimate* one : estimates) {
    for (const Characteristic& c : one->region->asked()) {
      if (c.column != column) continue;
      if (!range.empty()) range += "; ";
      if (estimates.size() > 1) range += std::string(code_text(*one->region)) + ": ";
      range +=
          c.range_checked ? shortest_text(c.low) + " to " + shortest_text(c.high) : "not given";
    }
  }
  return range;
}

// Goes over the input columns in three steps: region and station, then the characteristics some
// region asks for, then a note with the columns left over. `shown` marks a column once it is used,
// which is how the last step knows what remains.
void inputs(std::string& out, const ReportRun& run, const api::SiteRow& row,
            const api::Estimate& estimate) {
  const api::SiteColumns& columns = run.columns;
  // A row may hold fewer cells than the table has columns; the missing ones read as empty.
  const auto cell_of = [&](std::size_t column) -> std::string_view {
    return column < row.inputs.size() ? std::string_view(row.inputs[column]) : std::string_view();
  };
  std::vector<bool> shown(columns.names.size(), false);
  out +=
      "<section class=\"inputs\">\n<h2>Inputs as given</h2>\n<table>\n<thead><tr><th>Input</th>"
      "<th>Column</th><th class=\"n\">Value</th><th>Unit</th><th class=\"n\">Observed range</th>"
      "</tr></thead>\n<tbody>\n";
  // `column` must be a valid position in `columns.names`, as it is used unchecked. The two empty
  // cells at the end fill the unit and range columns, which these rows have no use for.
  const auto text_row = [&](std::string_view label, std::size_t column) {
    shown[column] = true;
    out += "<tr><td>";
    append_html(out, label);
    out += "</td><td><code>";
    append_html(out, columns.names[column]);
    out += "</code></td>";
    cell(out, cell_of(column));
    out += "<td></td><td></td></tr>\n";
  };
  text_row("Region", columns.region);
  // The test in front means that `value_or` does not fall back to 0 here.
  if (columns.station) text_row("Gaging station", columns.station.value_or(0));
  const std::span<const Characteristic* const> all = api::characteristic_columns();
  // Position k must stand for the same characteristic in `all` and in `columns.characteristic`, so
  // the two lists have to keep one order.
  for (std::size_t k = 0; k < all.size(); ++k) {
    const Characteristic& c = *all[k];
    if (observed_range(estimate, c.column).empty()) continue;  // no region asks for it
    // Marks a characteristic that the table has no column for. Its row is still written, with
    // empty column and value cells, so the reader sees that a region asks for it.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    const std::size_t column = k < columns.characteristic.size() && columns.characteristic[k]
                                   ? columns.characteristic[k].value_or(kNone)
                                   : kNone;
    const bool out_of = out_of_range(estimate, c);
    out += out_of ? "<tr class=\"out\"><td>" : "<tr><td>";
    append_html(out, capitalized(c.label));
    out += "</td><td>";
    if (column != kNone) {
      shown[column] = true;
      out += "<code>";
      append_html(out, columns.names[column]);
      out += "</code>";
    }
    // Written by hand because `cell` would escape the tags of the out-of-range mark.
    out += "</td><td class=\"n\">";
    if (column != kNone) append_html(out, cell_of(column));
    if (out_of) out += " <span class=\"mark\">out of range</span>";
    out += "</td>";
    cell(out, c.unit.symbol, false);
    cell(out, observed_range(estimate, c.column));
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n";
  // The site's identifier is already the page's heading, so its column is kept out of the note of
  // other columns.
  if (columns.site) shown[columns.site.value_or(0)] = true;
  std::string others;
  for (std::size_t column = 0; column < columns.names.size(); ++column) {
    // A filled characteristic column that no region asks for also ends up here, since its row was
    // skipped before it was marked. A column "note" holding o'k gives <code>note</code> o&apos;k.
    if (shown[column] || cell_of(column).empty()) continue;
    others += others.empty() ? "" : "; ";
    others += "<code>" + html(columns.names[column]) + "</code> " + html(cell_of(column));
  }
  if (!others.empty()) out += "<p class=\"note\">Other columns: " + others + "</p>\n";
  out += "</section>\n";
}

// Walks the regions twice: first for the proximity outcome of each, then for their warnings in one
// list. A region's code goes before its lines only when there are several regions to tell apart.
void warnings(std::string& out, const api::SiteRow& row, const api::Estimate& estimate) {
  out += "<section class=\"warnings\">\n<h2>Proximity and warnings</h2>\n";
  const std::vector<const api::Estimate*> estimates = regional_estimates(estimate);
  for (const api::Estimate* one : estimates) {
    out += "<p>";
    if (estimates.size() > 1) out += "<b>" + html(code_text(*one->region)) + ":</b> ";
    append_html(out, proximity_words(*one, row.station_text));
    out += "</p>\n";
  }
  if (warning_count(estimate) == 0) {
    out += "<p>No warnings.</p>\n";
  } else {
    out += "<ul class=\"warnings\">\n";
    for (const api::Estimate* one : estimates) {
      for (const api::Warning& warning : one->warnings) {
        out += "<li>";
        if (estimates.size() > 1) out += "<b>" + html(code_text(*one->region)) + ":</b> ";
        append_html(out, warning_words(warning, row.station_text));
        out += "</li>\n";
      }
    }
    out += "</ul>\n";
  }
  out += "</section>\n";
}

// The set of columns depends on the estimate, so the heading rows and the body rows must test the
// same conditions in the same order, or the cells shift under the wrong headings. A basin of two
// regions, for example, adds two discharge columns just before Method.
void estimates_table(std::string& out, const ReportRun& run, const api::Estimate& estimate) {
  // This also guards the rows further down, where `unadjusted` is followed without another test.
  const bool adjusted =
      estimate.unadjusted && estimate.proximity.status == ProximityStatus::Adjusted;
  const bool weighted = !estimate.weightings.empty();
  // For a site without parts, `regional_estimates` would return the site itself and its discharge
  // would appear twice, so the list is left empty.
  const std::vector<const api::Estimate*> parts =
      estimate.parts.empty() ? std::vector<const api::Estimate*>{} : regional_estimates(estimate);
  // The width of the intervals heading: one column for each fixed percentage and one for each
  // further level. The second heading row must write exactly this many cells, because the other
  // headings span both rows.
  const std::size_t bounds = record::kIntervalPercents.size() + estimate.levels.size();
  out +=
      "<section class=\"estimates\">\n<h2>Estimates</h2>\n<div class=\"wide\">\n<table "
      "class=\"estimates\">\n<thead><tr><th class=\"n\" rowspan=\"2\">Return period (years)"
      "</th><th class=\"n\" rowspan=\"2\"><abbr title=\"annual exceedance probability\">AEP"
      "</abbr> (%)</th><th class=\"n\" rowspan=\"2\">Discharge (cfs)</th><th class=\"n\" "
      "rowspan=\"2\"><abbr title=\"standard error of prediction\">SEP</abbr> (%)</th><th "
      "class=\"n\" rowspan=\"2\"><abbr title=\"equivalent years of record\">EYR</abbr> "
      "(years)</th><th class=\"c\" colspan=\"" +
      std::to_string(bounds) + "\">Prediction intervals (cfs)</th>";
  if (adjusted) out += "<th class=\"n\" rowspan=\"2\">Without adjustment (cfs)</th>";
  if (weighted) {
    out +=
        "<th class=\"n\" rowspan=\"2\">Regression (cfs)</th><th class=\"n\" "
        "rowspan=\"2\">Gaged (cfs)</th>";
  }
  for (const api::Estimate* part : parts)
    out += "<th class=\"n\" rowspan=\"2\">" + html(code_text(*part->region)) + " (cfs)</th>";
  out += "<th rowspan=\"2\">Method</th></tr>\n<tr>";
  for (const std::string_view percent : record::kIntervalPercents)
    out += "<th class=\"n\">" + std::string(percent) + "%</th>";
  for (const api::LevelBounds& level : estimate.levels)
    out += "<th class=\"n\">" + html(shortest_text(static_cast<float>(level.percent))) + "%</th>";
  out += "</tr></thead>\n<tbody>\n";
  // A further level's bounds are plain values, not fields of the record, so they are formatted as
  // discharges here. Both bounds share one cell.
  const auto interval = [&](float low, float high) {
    cell(out, discharge(low) + "\u2013" + discharge(high));
  };
  // Row i is matched by position with `kReturnPeriods`, `methods`, `unadjusted`, the bounds of
  // each level and the rows of each part. All of them must be in the same order and at least as
  // long as `rows`.
  for (std::size_t i = 0; i < estimate.rows.size(); ++i) {
    const EstimateRow& row = estimate.rows[i];
    out += "<tr>";
    std::string period = field_text(0, row);
    // The dagger goes in front so that the digits of the right-aligned column still line up. The
    // note under the table explains it.
    if (row.beyond_observed) period = "\u2020 " + period;
    cell(out, period);
    // The annual exceedance probability is the reciprocal of the return period: 100 years is 1 %.
    cell(out, plot::exceedance_percent_label(kReturnPeriods[i].years));
    cell(out, grouped(field_text(record::kDischargeField, row)));
    cell(out, field_text(record::kSepPercentField, row));
    cell(out, field_text(record::kEquivalentYearsField, row));
    for (std::size_t k = 0; k < record::kIntervalPercents.size(); ++k) {
      cell(out, grouped(field_text(record::lower_field(k), row)) + "\u2013" +
                    grouped(field_text(record::upper_field(k), row)));
    }
    for (const api::LevelBounds& level : estimate.levels)
      interval(level.lower[i], level.upper[i]);
    if (adjusted) cell(out, discharge((*estimate.unadjusted)[i].discharge));
    if (weighted) {
      // Null for a row that was not weighted; its two cells are then written empty so that the
      // later columns stay in place.
      const api::GagedWeighting* weighting = estimate.weighting(i);
      cell(out, weighting ? discharge(weighting->regression.discharge) : "");
      cell(out, weighting ? discharge(weighting->gaged_discharge) : "");
    }
    for (const api::Estimate* part : parts)
      cell(out, discharge(part->rows[i].discharge));
    cell(out, method_words(estimate.methods[i]), false);
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n</div>\n";
  out +=
      "<p class=\"note\">AEP: annual exceedance probability; SEP: standard error of "
      "prediction; EYR: equivalent years of record.";
  // The dagger is explained only when some row carries it.
  if (std::any_of(estimate.rows.begin(), estimate.rows.end(),
                  [](const EstimateRow& row) { return row.beyond_observed; })) {
    out += " \u2020 beyond the observed data.";
  }
  out += "</p>\n";
  (void)run;
  out += "</section>\n";
}

void provenance(std::string& out, const ReportRun& run) {
  static constexpr std::string_view kFiles[] = {"Regression data", "Station ratios"};
  out +=
      "<footer class=\"provenance-section\">\n<h2>Provenance</h2>\n<dl class=\"provenance\">\n"
      "<dt>Program</dt><dd>";
  append_html(out, run.provenance.program + " " + run.provenance.version);
  out += "</dd>\n";
  for (std::size_t f = 0; f < run.provenance.data.size(); ++f) {
    const record::DataFileDigest& file = run.provenance.data[f];
    out += "<dt>";
    // Labels go by position, so `data` must list the regression data first and the station ratios
    // second. A further entry gets the general label instead of reading past the array.
    append_html(out, f < std::size(kFiles) ? kFiles[f] : "Data file");
    out += "</dt><dd><code>";
    append_html(out, file.path);
    out += "</code>, SHA-256 <code>";
    // A file without a digest says so, since an empty code element would look like nothing at all.
    append_html(out, file.sha256.empty() ? "(not read)" : file.sha256);
    out += "</code></dd>\n";
  }
  out += "<dt>Date</dt><dd>";
  append_html(out, run.date);
  out += "</dd>\n<dt>Command</dt><dd><code>";
  append_html(out, run.command_line);
  out += "</code></dd>\n</dl>\n</footer>\n";
}

// The print page's header and footer, from the site and the provenance.
void page_rules(std::string& out, const ReportRun& run, const api::SiteRow& row) {
  // These rules land inside the style element, where HTML entities are not decoded, so the text
  // needs CSS escapes instead. `css_string` also escapes < and /, which keeps an identifier
  // holding </style> from ending the element early.
  out += "@page { margin: 15mm 12mm 13mm;\n  @top-left { content: ";
  out += css_string("Site " + row.id);
  out +=
      "; font: 8pt sans-serif; }\n  @top-right { content: \"Flood-frequency estimate\"; font: "
      "8pt sans-serif; }\n  @bottom-left { content: ";
  out += css_string(plot::provenance_note(run.provenance) + " \u00b7 " + run.date);
  out +=
      "; font: 6.5pt sans-serif; }\n  @bottom-right { content: \"Page \" counter(page); font: "
      "6.5pt sans-serif; }\n}\n";
}

}  // namespace

// Adds up the same list that `warnings` walks, so a zero here and the page's "No warnings." go
// together.
std::size_t warning_count(const api::Estimate& estimate) {
  std::size_t count = 0;
  for (const api::Estimate* one : regional_estimates(estimate))
    count += one->warnings.size();
  return count;
}

std::string site_page(const ReportRun& run, const api::SiteRow& row,
                      const api::Estimate& estimate) {
  std::string out;
  // Saves most of the regrowing while the sections append; a longer page simply grows past it.
  out.reserve(64 * 1024);
  out +=
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<meta "
      "name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>Site ";
  append_html(out, row.id);
  out += " \u2014 flood-frequency estimate</title>\n<style>\n";
  out += report_style();
  out += "\n";
  // These rules depend on the site and the run, so they cannot be part of the shared style and
  // follow it within the same element.
  page_rules(out, run, row);
  out += "</style>\n</head>\n<body>\n<main>\n";
  header(out, run, row, estimate);
  // The style lays this element out as a grid of two columns, 11 parts to 9, so it should hold
  // just these two sections; a third would wrap to a new row.
  out += "<div class=\"columns\">\n";
  inputs(out, run, row, estimate);
  warnings(out, row, estimate);
  out += "</div>\n";
  estimates_table(out, run, estimate);
  out += "<figure>\n";
  plot::PlotExtras extras;
  extras.point_labels = extras.unadjusted_curve = extras.gaged_points = extras.levels = true;
  // The plot becomes an element of this document, where an XML declaration of its own would be out
  // of place.
  extras.inline_element = true;
  out += plot::frequency_plot_svg(row, estimate, run.provenance, extras);
  out += "</figure>\n";
  provenance(out, run);
  // Pages lie in the sites folder, one level below the index. The relative link keeps working when
  // the whole report is moved.
  out += "<p class=\"note\"><a href=\"../index.html\">All sites of this report</a></p>\n";
  out += "</main>\n</body>\n</html>\n";
  return out;
}

}  // namespace floodfreq::site_report
