// The index page of a site report, sortable by a few lines of inline script.
#include "site_report/index_page.h"

#include <algorithm>

#include "api/characteristic_columns.h"
#include "estimate/return_periods.h"
#include "plot/frequency_plot.h"
#include "record/fields.h"
#include "record/number_text.h"
#include "record/site_outcome.h"
#include "site_report/html_text.h"
#include "site_report/site_page.h"

namespace floodfreq::site_report {
namespace {

// The return period of 100 years, whose discharge the index shows.
constexpr std::size_t kHundredYears = 8;
// Ties the index to the table: if the return periods are reordered, the build stops instead of the
// Q100 column showing another period.
static_assert(kReturnPeriods[kHundredYears].years == 100.0f);

// The result is copied into a string because the buffer `room` ends with this call.
std::string number(float value, int decimals) {
  record::NumberText room;
  return std::string(record::number_text(value, decimals, room));
}

// Sorts the table by the column whose heading is clicked (again: the other
// way), numbers by value; without scripts the table stays in file order.
constexpr std::string_view kSortScript = R"(<script>
for (const th of document.querySelectorAll("table.index th")) {
  th.tabIndex = 0; th.title = "Sort by this column";
  th.addEventListener("click", () => {
    const body = th.closest("table").tBodies[0], i = th.cellIndex;
    const up = th.dataset.order !== "up"; th.dataset.order = up ? "up" : "down";
    const key = r => { const c = r.cells[i]; return c.dataset.v ?? c.textContent; };
    const rows = [...body.rows].sort((a, b) => { const x = key(a), y = key(b);
      const d = (x !== "" && y !== "" && !isNaN(x) && !isNaN(y)) ? x - y : x.localeCompare(y);
      return up ? d : -d; });
    body.append(...rows);
  });
}
</script>
)";

// The sort script reads data-v before the cell's text, so `text` must be the plain number: "12300"
// compares by value, while the shown "12,300" is not a number to the script. Both arguments are
// escaped here and must not be HTML already.
void numeric_cell(std::string& out, std::string_view text, std::string_view shown) {
  out += "<td class=\"n\" data-v=\"";
  append_html(out, text);
  out += "\">";
  append_html(out, shown);
  out += "</td>";
}

}  // namespace

// A null `estimate` leaves the Q100 texts empty, which is how index_page tells a site that was not
// estimated. `error` may come with an estimate too, when only the page could not be written.
IndexLine index_line(const ReportRun& run, const api::SiteRow& row, const api::Estimate* estimate,
                     std::string page, std::string error) {
  IndexLine line;
  line.site = row.id;
  line.line = row.line;
  line.region = std::string(record::region_field(row));
  const std::optional<std::size_t> area =
      run.columns.characteristic.empty() ? std::nullopt : run.columns.characteristic[0];
  // The table may lack the column and a row may be too short for it; the cell then stays empty.
  if (area && *area < row.inputs.size()) line.drainage_area = row.inputs[*area];
  if (estimate) {
    const EstimateRow& hundred = estimate->rows[kHundredYears];
    line.q100 = number(hundred.discharge, 0);
    line.q100_lower_90 = number(hundred.lower[2], 0);
    line.q100_upper_90 = number(hundred.upper[2], 0);
    line.warnings = warning_count(*estimate);
  }
  line.page = std::move(page);
  line.error = std::move(error);
  return line;
}

std::string index_page(const ReportRun& run, std::span<const IndexLine> lines) {
  std::string out;
  // A rough guess that only saves reallocations; the string still grows past it.
  out.reserve(1024 + 400 * lines.size());
  out +=
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<meta "
      "name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>Site report "
      "\u2014 flood-frequency estimates</title>\n<style>\n";
  out += report_style();
  out +=
      "\nth { cursor: pointer; }\n@page { margin: 14mm 12mm; }\n</style>\n</head>\n<body>\n"
      "<main>\n<header>\n<p class=\"kind\">Site report</p>\n<h1>Flood-frequency estimates</h1>\n";
  if (run.sample_data) {
    out +=
        "<p class=\"sample\">Computed with the bundled synthetic sample data: these estimates "
        "are not for design.</p>\n";
  }
  out += "<p class=\"note\">";
  append_html(out, std::to_string(lines.size()) + (lines.size() == 1 ? " site" : " sites") +
                       " \u00b7 " + plot::provenance_note(run.provenance) + " \u00b7 " + run.date);
  out +=
      "</p>\n</header>\n<table class=\"index\">\n<thead><tr><th>Site</th><th class=\"n\">Line"
      "</th><th>Region</th><th class=\"n\">Drainage area (sq. mi.)</th><th class=\"n\">Q100 "
      "(cfs)</th><th class=\"n\">90% interval of Q100 (cfs)</th><th class=\"n\">Warnings</th>"
      "<th>Remarks</th></tr></thead>\n<tbody>\n";
  for (const IndexLine& line : lines) {
    out += "<tr><td>";
    if (line.page.empty()) {
      append_html(out, line.site);
    } else {
      // Only HTML escaping is applied, so the page name must already be usable in a relative link.
      out += "<a href=\"sites/";
      append_html(out, line.page);
      out += "\">";
      // A link without text could not be seen or clicked.
      append_html(out, line.site.empty() ? "(no identifier)" : line.site);
      out += "</a>";
    }
    out += "</td>";
    numeric_cell(out, std::to_string(line.line), std::to_string(line.line));
    out += "<td>";
    append_html(out, line.region);
    out += "</td>";
    numeric_cell(out, line.drainage_area, line.drainage_area);
    // Three empty cells keep the row at the heading's eight columns. The script picks cells by
    // position, so a missing one would make it sort by the wrong column.
    if (line.q100.empty()) {
      out +=
          "<td class=\"n\" data-v=\"\"></td><td class=\"n\" data-v=\"\"></td>"
          "<td class=\"n\" data-v=\"\"></td>";
    } else {
      numeric_cell(out, line.q100, grouped(line.q100));
      // The interval sorts by its lower bound alone: 6250 and 24200 show as "6,250–24,200" with
      // 6250 as the key.
      numeric_cell(out, line.q100_lower_90,
                   grouped(line.q100_lower_90) + "\u2013" + grouped(line.q100_upper_90));
      numeric_cell(out, std::to_string(line.warnings), std::to_string(line.warnings));
    }
    out += "<td>";
    if (!line.error.empty()) {
      // An error beside a Q100 concerns the page, not the estimate, so the mark is left out.
      out += line.q100.empty() ? "<span class=\"mark\">Not estimated:</span> " : "";
      append_html(out, line.error);
    }
    out += "</td></tr>\n";
  }
  out +=
      "</tbody>\n</table>\n<p class=\"note\">Each site's name opens its page; a click on a "
      "column's heading sorts the table by it.</p>\n<p class=\"note\">Command: <code>";
  append_html(out, run.command_line);
  out += "</code></p>\n</main>\n";
  // The script looks up the headings as soon as it runs, so it has to follow the table.
  out += kSortScript;
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace floodfreq::site_report
