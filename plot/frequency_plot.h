// The frequency-curve plot of an estimated site, as an SVG document.
#pragma once

#include <span>
#include <string>

#include "api/site_answer.h"
#include "api/site_row.h"
#include "record/provenance.h"

namespace floodfreq::plot {

/// Size of a frequency plot, in pixels.
inline constexpr float kPlotWidth = 800.0f;
inline constexpr float kPlotHeight = 620.0f;

/// The frequency curve of an estimated site as an SVG document: peak discharge
/// on a logarithmic axis against annual exceedance probability on a
/// normal-probability axis (each of the eleven return periods marked, with its
/// probability below the plot and its return period above), the estimates
/// joined as a curve over the band of their 90 percent prediction interval, a
/// title naming the site, its region and its characteristics, and a footnote
/// with the proximity outcome, the site's warnings and the `provenance` (the
/// program's version and each data file with the first 12 hexadecimal digits
/// of its digest). A site beyond the observed data or with a characteristic
/// out of range gets a coloured banner naming each such warning across the top
/// of the plotting area (the discharge axis reaching high enough to keep the
/// curve below it), and its curve is dashed along each step that reaches a
/// return period beyond the observed data.
std::string frequency_plot_svg(const api::SiteRow& site, const api::Estimate& estimate,
                               const record::Provenance& provenance);

/// What a plot may show beside the batch's plot, for a page that shows it
/// inline with the site's tables.
struct PlotExtras {
  /// Each estimated discharge labelled with its value in cubic feet per second.
  bool point_labels = false;
  /// The rows without the proximity adjustment drawn as a dashed grey curve
  /// when the estimate was adjusted (and holds them).
  bool unadjusted_curve = false;
  /// For each row weighted with a gaged estimate, the gaged discharge and the
  /// regression's discharge drawn as points of their own.
  bool gaged_points = false;
  /// The bounds of each further interval level drawn as a thin outline.
  bool levels = false;
  /// Without the XML declaration, for an SVG element inside an HTML page.
  bool inline_element = false;
};

/// frequency_plot_svg with `extras` shown too; with none it is the batch's
/// plot, byte for byte.
std::string frequency_plot_svg(const api::SiteRow& site, const api::Estimate& estimate,
                               const record::Provenance& provenance, const PlotExtras& extras);

/// The footnote that names the program and data files of `provenance`:
/// "floodfreq-batch 1.0.0 · mdregdat.txt 0123456789ab · velkarratnew.dat ...".
std::string provenance_note(const record::Provenance& provenance);

}  // namespace floodfreq::plot
