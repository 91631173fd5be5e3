// The SVG frequency-curve plot of a site: axes, curve, interval, banner and footnote.
#include "plot/frequency_plot.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "estimate/return_periods.h"
#include "plot/plot_scales.h"
#include "plot/xml_text.h"
#include "textio/letter_case.h"
#include "textio/shortest_text.h"

namespace floodfreq::plot {

using record::DataFileDigest;
using record::Provenance;

namespace {

// The frame of the plotting area, in pixels.
constexpr float kLeft = 92.0f;
// The area runs from x 92 to 772 and from y 116 to 456, so it is 680 pixels wide and 340 high. In
// SVG, y grows downwards: kBottom is the larger number, and a height is subtracted from it.
constexpr float kRight = 772.0f;
constexpr float kTop = 116.0f;
constexpr float kBottom = 456.0f;
// Room beside the first and last return period, in standard deviates.
constexpr float kDeviateMargin = 0.22f;
// The interval drawn as a band: the third of the four (90 percent).
constexpr std::size_t kBandInterval = 2;
// Counted in bytes, not letters. An identifier of 70 bytes is shown as its first 60 followed by
// "...", while one of exactly 60 stays whole.
constexpr std::size_t kLongestTitledId = 60;

constexpr std::string_view kCurveStyle =
    "fill=\"none\" stroke=\"#08519c\" stroke-width=\"2.2\" stroke-linejoin=\"round\"";
constexpr std::string_view kBeyondCurveStyle =
    "fill=\"none\" stroke=\"#c2410c\" stroke-width=\"2.2\" stroke-dasharray=\"7 5\"";
constexpr std::string_view kMarkerStyle =
    "fill=\"#ffffff\" stroke=\"#08519c\" stroke-width=\"1.6\"";
constexpr std::string_view kBeyondMarkerStyle =
    "fill=\"#ffffff\" stroke=\"#c2410c\" stroke-width=\"1.6\"";
constexpr std::string_view kBannerStyle =
    "fill=\"#fde68a\" stroke=\"#c2410c\" stroke-width=\"1.5\"";
constexpr std::string_view kBannerText =
    "font-size=\"13\" font-weight=\"bold\" text-anchor=\"middle\" fill=\"#7c2d12\"";
// The banner's lines and the room around them, in pixels.
constexpr float kBannerLine = 18.0f;
// Padding lies between the box's edge and its lines, inset between the box and the frame of the
// plotting area. banner_room() counts the padding twice and the inset once.
constexpr float kBannerPadding = 7.0f;
constexpr float kBannerInset = 6.0f;
constexpr float kFootnoteLine = 14.0f;
constexpr std::string_view kSampleDataMark = "synthetic sample data: not for design";
constexpr std::string_view kBandStyle = "fill=\"#9ecae1\" fill-opacity=\"0.6\" stroke=\"none\"";
constexpr float kMarkerRadius = 3.2f;

// Appends a coordinate with one decimal.
void append_coordinate(std::string& out, float value) {
  // std::to_chars ignores the locale, so the decimal mark is a point, as SVG requires. It writes
  // no terminating zero, which is why the text is taken up to result.ptr. 92 becomes "92.0".
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
  out.append(text, result.ptr);
}

// Gives the pixel column of a standard deviate. The scale is linear in the deviate, not in years,
// so the columns stand as on normal probability paper. `low` lands on 92, `high` on 772 and the
// value halfway between them on 432. This relies on kReturnPeriods being sorted by deviate,
// because its first and last entries set the ends.
float x_of(float deviate) {
  const float low = kReturnPeriods.front().deviate - kDeviateMargin;
  const float high = kReturnPeriods.back().deviate + kDeviateMargin;
  return kLeft + (deviate - low) / (high - low) * (kRight - kLeft);
}

// Zero and negative values have no logarithm and so no place on the axis; NaN and infinities would
// spoil its range and the coordinates. Both the search for the axis range and the drawing of
// discharges go through this test, so a value left out of the range is not drawn either.
bool plottable(float value) {
  return std::isfinite(value) && value > 0.0f;
}

// An SVG document being composed.
class Svg {
 public:
  // Direct access for markup that the methods below do not cover, such as groups and the title.
  // What is appended here goes in unescaped, so the caller must escape text and close its own
  // tags.
  std::string& out() { return out_; }

  // Takes no style of its own: the stroke comes from the enclosing <g>, which the caller must have
  // opened. SVG strokes nothing by default, so a line outside such a group would be invisible.
  void line(float x1, float y1, float x2, float y2) {
    out_ += "<line";
    attribute("x1", x1);
    attribute("y1", y1);
    attribute("x2", x2);
    attribute("y2", y2);
    out_ += "/>\n";
  }

  void rect(float x, float y, float width, float height, std::string_view attributes) {
    out_ += "<rect";
    attribute("x", x);
    attribute("y", y);
    attribute("width", width);
    attribute("height", height);
    close(attributes);
  }

  void circle(float x, float y, float r, std::string_view attributes) {
    out_ += "<circle";
    attribute("cx", x);
    attribute("cy", y);
    attribute("r", r);
    close(attributes);
  }

  // `attributes` is copied as it is and must already be valid markup, while `content` is escaped.
  // Text from the input, such as a site identifier or a station number, therefore belongs in
  // `content`.
  void text(float x, float y, std::string_view attributes, std::string_view content) {
    out_ += "<text";
    attribute("x", x);
    attribute("y", y);
    out_ += ' ';
    out_ += attributes;
    out_ += '>';
    append_xml_text(out_, content);
    out_ += "</text>\n";
  }

  /// A polyline or polygon (`element`) through `points`.
  void path(std::string_view element, const std::vector<std::pair<float, float>>& points,
            std::string_view attributes) {
    // An empty `points` yields an element that draws nothing, so callers may pass a curve with no
    // plottable value. A polygon is closed by SVG itself and needs no repeat of its first point.
    out_ += '<';
    out_ += element;
    out_ += " points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (i > 0) out_ += ' ';
      append_coordinate(out_, points[i].first);
      out_ += ',';
      append_coordinate(out_, points[i].second);
    }
    out_ += '"';
    close(attributes);
  }

 private:
  void attribute(std::string_view name, float value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    append_coordinate(out_, value);
    out_ += '"';
  }
  // Ends an element that has no content. The opening tag must still be open when this is called,
  // with its own attributes already written.
  void close(std::string_view attributes) {
    out_ += ' ';
    out_ += attributes;
    out_ += "/>\n";
  }

  std::string out_;
};

std::string title(const api::SiteRow& site) {
  std::string id = site.id.empty() ? "(no identifier)" : site.id;
  if (id.size() > kLongestTitledId) id = id.substr(0, kLongestTitledId) + "...";
  return "Site " + id;
}

std::string region_title(const RegionDefinition& region) {
  std::string line = "Region ";
  line += code_text(region);
  line += ", ";
  line += region.name;
  return line;
}

// The region line of an estimate: its region, or the regions of a basin with
// their shares ("Regions PR 70% + WC 30%").
std::string region_title(const api::Estimate& estimate) {
  // An estimate without a region of its own is taken to be a basin. Each of its parts must then
  // hold a region, since the loop dereferences it without a test.
  if (estimate.region) return region_title(*estimate.region);
  std::string line = "Regions ";
  for (std::size_t p = 0; p < estimate.parts.size(); ++p) {
    if (p > 0) line += " + ";
    line += code_text(*estimate.parts[p].estimate.region);
    line += ' ';
    line += shortest_text(estimate.parts[p].percent);
    line += '%';
  }
  return line;
}

// The characteristics of an estimate, each once (those of every region of a
// basin), with their units.
std::string characteristics_line(const api::Estimate& estimate) {
  // `shown` holds the columns already written and is compared by column name, not by label. When
  // two regions of a basin ask for the same characteristic, the value of the first part is the one
  // shown. The values in `characteristics` are matched by position to what asked() returns, so
  // both must keep the same order.
  std::string line;
  std::vector<std::string_view> shown;
  const auto add = [&](const api::Estimate& one) {
    const std::span<const Characteristic> asked = one.region->asked();
    for (std::size_t c = 0; c < asked.size(); ++c) {
      const Characteristic& characteristic = asked[c];
      if (std::find(shown.begin(), shown.end(), characteristic.column) != shown.end()) continue;
      std::string label(characteristic.label);
      // Raises only ASCII letters, independent of the locale. An empty label is harmless here,
      // since label[0] of an empty std::string is the zero character.
      if (label[0] >= 'a' && label[0] <= 'z') label[0] = static_cast<char>(label[0] - 'a' + 'A');
      // Tested before the column is added to `shown`, so the dot goes between entries and not in
      // front of the first.
      if (!shown.empty()) line += " \u00b7 ";
      shown.push_back(characteristic.column);
      line += label;
      line += ' ';
      line += shortest_text(one.characteristics[c]);
      if (characteristic.unit.symbol != kPercent.symbol) line += ' ';  // "30%", but "10 sq. mi."
      line += characteristic.unit.symbol;
    }
  };
  if (estimate.region) add(estimate);
  for (const api::RegionPart& part : estimate.parts)
    add(part.estimate);
  return line;
}

// The warnings of characteristics out of their observed range, as the report
// words them.
std::vector<std::string> range_lines(const api::Estimate& estimate) {
  // `characteristic` is dereferenced only for this kind of warning. Both the banner and the
  // footnotes take their lines from here, so an out-of-range characteristic is worded alike in the
  // two places.
  std::vector<std::string> lines;
  for (const api::Warning& warning : estimate.warnings) {
    if (warning.kind == api::WarningKind::OutOfObservedRange) {
      lines.emplace_back(trim_blanks(warning.characteristic->warning));
    }
  }
  return lines;
}

// Collects the notes in the order in which they are printed: the station's adjustment, prediction
// beyond the data, negative leverage, then the characteristics out of range. A site that asked for
// no adjustment gets no station note. The caller adds the provenance note at the end.
std::vector<std::string> footnotes(const api::SiteRow& site, const api::Estimate& estimate) {
  std::vector<std::string> notes;
  const std::string& station = site.station_text;
  switch (estimate.proximity.status) {
    case ProximityStatus::Adjusted:
      notes.push_back("Estimates adjusted for proximity to station " + station + ".");
      break;
    case ProximityStatus::UnknownStation:
      notes.push_back("Station " + station + " unknown: no adjustment made.");
      break;
    case ProximityStatus::AreaTooDifferent:
      notes.push_back("Difference in drainage area for station " + station +
                      " too great: no adjustment made.");
      break;
    case ProximityStatus::NotAsked:
      break;
  }
  if (estimate.warnings.find(api::WarningKind::BeyondObservedData)) {
    notes.emplace_back("WARNING -- Prediction beyond observed data");
  }
  if (const api::Warning* negative = estimate.warnings.find(api::WarningKind::NegativeLeverage)) {
    notes.push_back("Warning: VPI is negative in " + std::to_string(negative->count) +
                    " return periods (taken as 0)");
  }
  for (std::string& line : range_lines(estimate))
    notes.push_back(std::move(line));
  return notes;
}

// The warnings that a reader must not miss: beyond the observed data, and
// each characteristic out of range.
std::vector<std::string> banner_lines(const api::Estimate& estimate) {
  // A choice from what footnotes() reports: the station's notes and the negative leverage stay out
  // of the banner. "(dashed)" refers to the way draw_estimates() draws the steps that reach beyond
  // the data, so the wording and kBeyondCurveStyle belong together.
  std::vector<std::string> lines;
  if (estimate.warnings.find(api::WarningKind::BeyondObservedData)) {
    lines.emplace_back("WARNING -- Prediction beyond observed data (dashed)");
  }
  for (std::string& line : range_lines(estimate))
    lines.push_back(std::move(line));
  return lines;
}

// The banner's height with its inset, 0 when it has no line.
float banner_room(const std::vector<std::string>& lines) {
  // Two lines need 6 + 2 * 7 + 2 * 18 = 56 pixels. The same figure lowers the curve in
  // discharge_axis(), sizes the box in draw_banner() and moves the legend down, so the three stay
  // in step when a constant changes.
  if (lines.empty()) return 0.0f;
  return kBannerInset + 2.0f * kBannerPadding + kBannerLine * static_cast<float>(lines.size());
}

void draw_banner(Svg& svg, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  const float height = banner_room(lines) - kBannerInset;
  svg.rect(kLeft + kBannerInset, kTop + kBannerInset, kRight - kLeft - 2.0f * kBannerInset, height,
           kBannerStyle);
  // The baseline of the first line lies 5 pixels above the bottom of its 18-pixel slot, which
  // leaves room for descenders: 116 + 6 + 7 + 18 - 5 = 142, in a box that begins at 122.
  float y = kTop + kBannerInset + kBannerPadding + kBannerLine - 5.0f;
  for (const std::string& line : lines) {
    svg.text((kLeft + kRight) / 2.0f, y, kBannerText, line);
    y += kBannerLine;
  }
}

// The axis that holds every plottable value below the top `headroom` pixels
// of the plotting area.
LogAxis discharge_axis(const api::Estimate& estimates, float headroom, const PlotExtras& extras) {
  // The range starts inverted, so the first plottable value sets both ends, and a range still
  // inverted after the loops means that nothing was found.
  float low = INFINITY;
  float high = -INFINITY;
  const auto take = [&](float value) {
    if (!plottable(value)) return;
    low = std::min(low, value);
    high = std::max(high, value);
  };
  for (const EstimateRow& row : estimates.rows) {
    for (const float value : {row.discharge, row.lower[kBandInterval], row.upper[kBandInterval]})
      take(value);
  }
  // The same conditions decide in draw_extras() what is drawn. They must change together, or an
  // extra could be drawn without having been counted in the range of the axis.
  if (extras.unadjusted_curve && estimates.unadjusted &&
      estimates.proximity.status == ProximityStatus::Adjusted) {
    for (const EstimateRow& row : *estimates.unadjusted)
      take(row.discharge);
  }
  if (extras.gaged_points) {
    for (const api::GagedWeighting& weighting : estimates.weightings) {
      take(weighting.gaged_discharge);
      take(weighting.regression.discharge);
    }
  }
  if (extras.levels) {
    for (const api::LevelBounds& level : estimates.levels) {
      for (std::size_t i = 0; i < level.lower.size(); ++i) {
        take(level.lower[i]);
        take(level.upper[i]);
      }
    }
  }
  // With no plottable value at all, a default axis is returned, so that the grid and the frame can
  // still be drawn around the message of draw_estimates().
  if (!(low <= high)) return LogAxis{};
  // The share of the height left below the banner. With 56 pixels of headroom it is 284 / 340 =
  // 0.835. For values from 100 to 10,000 the top becomes 100 * 100^(1 / 0.835), about 24,800, and
  // on the logarithmic scale 10,000 then lies at 0.835 of the way up. Without a banner the share
  // is 1 and the top is `high` itself.
  const float share = (kBottom - kTop - headroom) / (kBottom - kTop);
  // The top of the axis is where `high` would lie at `share` of the height.
  const float top = low * std::pow(high / low, 1.0f / share);
  // The quotient or the power can overflow a float when the values lie extremely far apart. The
  // headroom is then given up and the axis ends at the largest value.
  return LogAxis::spanning(low, std::isfinite(top) ? top : high);
}

// Unlabelled ticks are drawn first and in the lighter grey, labelled ones after them in a darker
// one, because later elements paint over earlier ones. The vertical lines of the return periods
// share the darker group.
void draw_grid(Svg& svg, const LogAxis& axis) {
  const std::vector<LogTick> ticks = axis.ticks();
  svg.out() += "<g stroke=\"#e8e8e8\" stroke-width=\"1\">\n";
  for (const LogTick& tick : ticks) {
    if (tick.labelled) continue;
    // A fraction of 0 falls on the bottom edge at 456 and 1 on the top edge at 116. The other
    // functions that place a discharge use the same formula, so the grid and the curve agree.
    const float y = kBottom - axis.fraction(tick_value(tick)) * (kBottom - kTop);
    svg.line(kLeft, y, kRight, y);
  }
  svg.out() += "</g>\n<g stroke=\"#bdbdbd\" stroke-width=\"1\">\n";
  for (const LogTick& tick : ticks) {
    if (!tick.labelled) continue;
    const float y = kBottom - axis.fraction(tick_value(tick)) * (kBottom - kTop);
    svg.line(kLeft, y, kRight, y);
  }
  for (const ReturnPeriod& period : kReturnPeriods) {
    svg.line(x_of(period.deviate), kTop, x_of(period.deviate), kBottom);
  }
  svg.out() += "</g>\n";
}

void draw_axes(Svg& svg, const LogAxis& axis) {
  // "fill=none" is essential: the frame is drawn after the curve, and the default fill of SVG is
  // black, which would cover the plot.
  svg.rect(kLeft, kTop, kRight - kLeft, kBottom - kTop,
           "fill=\"none\" stroke=\"#404040\" stroke-width=\"1.2\"");
  svg.out() += "<g stroke=\"#404040\" stroke-width=\"1\">\n";
  for (const ReturnPeriod& period : kReturnPeriods) {
    const float x = x_of(period.deviate);
    svg.line(x, kBottom, x, kBottom + 5.0f);
    svg.line(x, kTop, x, kTop - 5.0f);
  }
  for (const LogTick& tick : axis.ticks()) {
    const float y = kBottom - axis.fraction(tick_value(tick)) * (kBottom - kTop);
    svg.line(kLeft - (tick.labelled ? 6.0f : 3.0f), y, kLeft, y);
  }
  svg.out() += "</g>\n";
  constexpr std::string_view kTick = "font-size=\"11\" text-anchor=\"middle\" fill=\"#202020\"";
  // Each column carries two labels for the same return period: its exceedance probability below
  // the frame and its years above.
  for (const ReturnPeriod& period : kReturnPeriods) {
    const float x = x_of(period.deviate);
    svg.text(x, kBottom + 18.0f, kTick, exceedance_percent_label(period.years));
    svg.text(x, kTop - 9.0f, kTick, shortest_text(period.years));
  }
  for (const LogTick& tick : axis.ticks()) {
    if (!tick.labelled) continue;
    const float y = kBottom - axis.fraction(tick_value(tick)) * (kBottom - kTop);
    svg.text(kLeft - 9.0f, y + 4.0f, "font-size=\"11\" text-anchor=\"end\" fill=\"#202020\"",
             tick_label(tick));
  }
  const float middle = (kLeft + kRight) / 2.0f;
  constexpr std::string_view kAxisTitle =
      "font-size=\"12\" text-anchor=\"middle\" fill=\"#000000\"";
  svg.text(middle, kBottom + 38.0f, kAxisTitle, "Annual exceedance probability, in percent");
  svg.text(middle, kTop - 28.0f, kAxisTitle, "Return period, in years");
  // Written by hand because the position comes from the transform: the origin is moved to (24,
  // 286), halfway up the plotting area, and then turned by -90 degrees, so the title reads from
  // bottom to top. The wording is fixed and has no character that needs escaping.
  svg.out() += "<text transform=\"translate(24,";
  append_coordinate(svg.out(), (kTop + kBottom) / 2.0f);
  svg.out() += ") rotate(-90)\" ";
  svg.out() += kAxisTitle;
  svg.out() += ">Peak discharge, in cubic feet per second</text>\n";
}

// The estimates in pixels: the band's outline (upper bounds left to right,
// then lower bounds right to left) and the curve, with whether each of its
// points lies beyond the observed data.
struct PlotPoints {
  // `curve` and `beyond` have the same length and match index by index. `band` is independent of
  // them: a return period may be missing from one and present in the other, so indices must not be
  // carried across.
  std::vector<std::pair<float, float>> band;
  std::vector<std::pair<float, float>> curve;
  std::vector<bool> beyond;
};

// Row i is placed at return period i, so the rows must come in the order of kReturnPeriods and may
// not outnumber them.
PlotPoints plot_points(const LogAxis& axis, const api::Estimate& estimates) {
  const auto y_of = [&](float value) { return kBottom - axis.fraction(value) * (kBottom - kTop); };
  PlotPoints points;
  std::vector<std::pair<float, float>> lower;
  for (std::size_t i = 0; i < estimates.rows.size(); ++i) {
    const EstimateRow& row = estimates.rows[i];
    const float x = x_of(kReturnPeriods[i].deviate);
    // Both bounds are needed, or the period is left out of the band, so the upper and the lower
    // edge always have the same columns.
    if (plottable(row.lower[kBandInterval]) && plottable(row.upper[kBandInterval])) {
      points.band.emplace_back(x, y_of(row.upper[kBandInterval]));
      lower.emplace_back(x, y_of(row.lower[kBandInterval]));
    }
    if (plottable(row.discharge)) {
      points.curve.emplace_back(x, y_of(row.discharge));
      points.beyond.push_back(row.beyond_observed);
    }
  }
  // The lower bounds are added backwards so that the outline runs around the band without crossing
  // itself. Three periods give upper 0, 1, 2 and then lower 2, 1, 0.
  points.band.insert(points.band.end(), lower.rbegin(), lower.rend());
  return points;
}

void draw_estimates(Svg& svg, const PlotPoints& points) {
  // The band goes first so that the curve and its markers lie on top of it. It can appear even
  // when no discharge is plottable and the message takes the place of the curve.
  if (!points.band.empty()) svg.path("polygon", points.band, kBandStyle);
  if (points.curve.empty()) {
    svg.text((kLeft + kRight) / 2.0f, (kTop + kBottom) / 2.0f,
             "font-size=\"14\" text-anchor=\"middle\" fill=\"#a00000\"",
             "No discharge of this site can be plotted");
    return;
  }
  // Runs of steps drawn alike: solid within the observed data, dashed where a
  // step reaches a point beyond it. Step k joins point k - 1 to point k.
  const auto dashed = [&](std::size_t k) { return points.beyond[k - 1] || points.beyond[k]; };
  std::size_t first = 0;
  for (std::size_t k = 1; k < points.curve.size(); ++k) {
    // A run goes on while the next step is drawn like this one. With points inside, inside,
    // beyond, beyond, step 1 is solid and steps 2 and 3 are dashed: the first run holds points 0
    // and 1, the second points 1 to 3. A curve of one point has no step and gets only its marker.
    if (k + 1 < points.curve.size() && dashed(k + 1) == dashed(k)) continue;
    const std::vector<std::pair<float, float>> run(
        points.curve.begin() + static_cast<std::ptrdiff_t>(first),
        points.curve.begin() + static_cast<std::ptrdiff_t>(k + 1));
    svg.path("polyline", run, dashed(k) ? kBeyondCurveStyle : kCurveStyle);
    // The next run starts at the point where this one ended; sharing that point leaves no gap
    // where the style changes.
    first = k;
  }
  // The markers follow all the lines because their white fill has to cover the line that passes
  // through them.
  for (std::size_t i = 0; i < points.curve.size(); ++i) {
    const auto& [x, y] = points.curve[i];
    svg.circle(x, y, kMarkerRadius, points.beyond[i] ? kBeyondMarkerStyle : kMarkerStyle);
  }
}

constexpr std::string_view kUnadjustedStyle =
    "fill=\"none\" stroke=\"#6b7280\" stroke-width=\"1.6\" stroke-dasharray=\"4 3\"";
constexpr std::string_view kLevelStyle =
    "fill=\"none\" stroke=\"#4292c6\" stroke-width=\"1\" stroke-dasharray=\"2 2\"";
constexpr std::string_view kGagedStyle = "fill=\"#15803d\" stroke=\"#15803d\" stroke-width=\"1\"";
constexpr std::string_view kRegressionStyle =
    "fill=\"none\" stroke=\"#7c3aed\" stroke-width=\"1.4\"";
constexpr std::string_view kPointLabel = "font-size=\"10\" fill=\"#08306b\"";

// A discharge with thousands separators, as the tables show it.
std::string discharge_label(float value) {
  // Rounds to a whole number, halves away from zero, before the digits are grouped. A comma goes
  // in wherever the digits left are a multiple of three: 12345.6 becomes 12346 and then "12,346".
  // `lead` keeps a comma from following a minus sign directly, as it otherwise would in "-123".
  char text[32];
  const auto result =
      std::to_chars(text, text + sizeof text, std::round(value), std::chars_format::fixed, 0);
  std::string digits(text, result.ptr);
  std::string label;
  const std::size_t lead = digits[0] == '-' ? 1 : 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > lead && (digits.size() - i) % 3 == 0) label += ',';
    label += digits[i];
  }
  return label;
}

// The curve through `values` (one per return period), plottable ones only.
std::vector<std::pair<float, float>> curve_of(const LogAxis& axis,
                                              const std::array<float, kReturnPeriodCount>& values) {
  // A value that cannot be plotted is dropped without splitting the curve, so its neighbours are
  // joined by one straight step.
  std::vector<std::pair<float, float>> curve;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!plottable(values[i])) continue;
    curve.emplace_back(x_of(kReturnPeriods[i].deviate),
                       kBottom - axis.fraction(values[i]) * (kBottom - kTop));
  }
  return curve;
}

// What PlotExtras asks for beyond the batch's plot, under the curve's labels.
void draw_extras(Svg& svg, const LogAxis& axis, const api::Estimate& estimates,
                 const PlotExtras& extras) {
  if (extras.levels) {
    for (const api::LevelBounds& level : estimates.levels) {
      svg.path("polyline", curve_of(axis, level.lower), kLevelStyle);
      svg.path("polyline", curve_of(axis, level.upper), kLevelStyle);
    }
  }
  if (extras.unadjusted_curve && estimates.unadjusted &&
      estimates.proximity.status == ProximityStatus::Adjusted) {
    // curve_of() takes one value per return period, so the discharges are first copied out of the
    // rows. The unadjusted rows must cover all kReturnPeriodCount periods.
    std::array<float, kReturnPeriodCount> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
      values[i] = (*estimates.unadjusted)[i].discharge;
    svg.path("polyline", curve_of(axis, values), kUnadjustedStyle);
  }
  if (extras.gaged_points) {
    const auto y_of = [&](float value) {
      return kBottom - axis.fraction(value) * (kBottom - kTop);
    };
    for (const api::GagedWeighting& weighting : estimates.weightings) {
      // `period` is an index into kReturnPeriods, not a number of years. The gaged and the
      // regression value are tested separately, so one can be drawn without the other.
      const float x = x_of(kReturnPeriods[weighting.period].deviate);
      if (plottable(weighting.gaged_discharge)) {
        const float y = y_of(weighting.gaged_discharge);
        svg.rect(x - 3.5f, y - 3.5f, 7.0f, 7.0f, kGagedStyle);
      }
      if (plottable(weighting.regression.discharge)) {
        svg.circle(x, y_of(weighting.regression.discharge), 3.6f, kRegressionStyle);
      }
    }
  }
}

// Each point of the curve labelled with its discharge.
void draw_point_labels(Svg& svg, const LogAxis& axis, const api::Estimate& estimates) {
  // The side of a label follows from the index of the return period, not from the number of labels
  // drawn, so a skipped value does not move the other labels to the opposite side.
  for (std::size_t i = 0; i < estimates.rows.size(); ++i) {
    const float value = estimates.rows[i].discharge;
    if (!plottable(value)) continue;
    const float x = x_of(kReturnPeriods[i].deviate);
    const float y = kBottom - axis.fraction(value) * (kBottom - kTop);
    // Alternately above and left, below and right, so that the labels of the
    // close return periods below 2 years do not overlap.
    if (i % 2 == 0) {
      svg.text(x - 5.0f, y - 7.0f, "text-anchor=\"end\" " + std::string(kPointLabel),
               discharge_label(value));
    } else {
      svg.text(x + 5.0f, y + 14.0f, "text-anchor=\"start\" " + std::string(kPointLabel),
               discharge_label(value));
    }
  }
}

// The legend's lines for the extras drawn, below the batch's legend.
struct LegendLine {
  // A view that does not own its text; extra_legend() fills it with string literals, which outlive
  // the drawing.
  std::string_view label;
  int kind;  // 0 unadjusted, 1 level, 2 gaged, 3 regression
};

// Repeats the conditions of draw_extras() for the unadjusted curve, and lists levels and gaged
// points only when the estimate has some, so that the legend does not name an extra with no data.
std::vector<LegendLine> extra_legend(const api::Estimate& estimates, const PlotExtras& extras) {
  std::vector<LegendLine> lines;
  if (extras.unadjusted_curve && estimates.unadjusted &&
      estimates.proximity.status == ProximityStatus::Adjusted) {
    lines.push_back({"Without the station's adjustment", 0});
  }
  if (extras.levels && !estimates.levels.empty()) lines.push_back({"Further interval levels", 1});
  if (extras.gaged_points && !estimates.weightings.empty()) {
    lines.push_back({"Gaged (at-site) discharge", 2});
    lines.push_back({"Regression before weighting", 3});
  }
  return lines;
}

// The legend goes in the upper left corner below the banner, which a rising
// curve leaves free, or else in the lower right one.
void draw_legend(Svg& svg, const PlotPoints& points, float banner,
                 const std::vector<LegendLine>& extra = {}) {
  const bool beyond =
      std::find(points.beyond.begin(), points.beyond.end(), true) != points.beyond.end();
  constexpr float kWidth = 236.0f;
  // Must agree with the lines drawn below: 48 pixels for the two fixed entries and 21 for each
  // further one. With a dashed part and two extras the height is 69 + 42 = 111.
  const float kHeight = (beyond ? 69.0f : 48.0f) + 21.0f * static_cast<float>(extra.size());
  constexpr float kInset = 12.0f;
  float x = kLeft + kInset;
  float y = kTop + banner + kInset;
  for (const auto& [px, py] : points.band) {
    // One point of the band inside the box, widened by the inset, is enough to move the legend.
    // Without banner or further entries the box starts at (104, 128), so a point with x up to 352
    // and y up to 188 sends it to (524, 396). With an empty band it stays in the upper left.
    if (px <= x + kWidth + kInset && py <= y + kHeight + kInset) {
      x = kRight - kInset - kWidth;
      y = kBottom - kInset - kHeight;
      break;
    }
  }
  svg.rect(x, y, kWidth, kHeight,
           "fill=\"#ffffff\" fill-opacity=\"0.92\" stroke=\"#9e9e9e\" stroke-width=\"0.8\"");
  svg.path("polyline", {{x + 10.0f, y + 15.0f}, {x + 40.0f, y + 15.0f}}, kCurveStyle);
  svg.circle(x + 25.0f, y + 15.0f, kMarkerRadius, kMarkerStyle);
  svg.rect(x + 10.0f, y + 26.0f, 30.0f, 12.0f, kBandStyle);
  constexpr std::string_view kLabel = "font-size=\"11\" fill=\"#202020\"";
  svg.text(x + 48.0f, y + 19.0f, kLabel, "Estimated peak discharge");
  svg.text(x + 48.0f, y + 40.0f, kLabel, "90-percent prediction interval");
  // `line` is the middle of the entry's sample, and the label's baseline lies 4 pixels lower. Each
  // entry must advance it by the 21 pixels counted in kHeight.
  float line = y + 57.0f;
  if (beyond) {
    svg.path("polyline", {{x + 10.0f, line}, {x + 40.0f, line}}, kBeyondCurveStyle);
    svg.text(x + 48.0f, line + 4.0f, kLabel, "Beyond the observed data");
    line += 21.0f;
  }
  for (const LegendLine& entry : extra) {
    switch (entry.kind) {
      case 0:
        svg.path("polyline", {{x + 10.0f, line}, {x + 40.0f, line}}, kUnadjustedStyle);
        break;
      case 1:
        svg.path("polyline", {{x + 10.0f, line}, {x + 40.0f, line}}, kLevelStyle);
        break;
      case 2:
        svg.rect(x + 21.5f, line - 3.5f, 7.0f, 7.0f, kGagedStyle);
        break;
      default:
        svg.circle(x + 25.0f, line, 3.6f, kRegressionStyle);
        break;
    }
    svg.text(x + 48.0f, line + 4.0f, kLabel, entry.label);
    line += 21.0f;
  }
}

void draw_footnotes(Svg& svg, const std::vector<std::string>& notes) {
  if (notes.empty()) return;
  svg.out() += "<g stroke=\"#bdbdbd\" stroke-width=\"0.8\">\n";
  svg.line(kLeft, kBottom + 54.0f, kRight, kBottom + 54.0f);
  svg.out() += "</g>\n";
  // The notes start 16 pixels below the separating rule, at 526, and follow every 14 pixels.
  float y = kBottom + 70.0f;
  for (const std::string& note : notes) {
    svg.text(kLeft, y, "font-size=\"11\" fill=\"#404040\"", note);
    y += kFootnoteLine;
  }
}

// The mark across the plot of an estimate from the bundled sample data: along
// the diagonal of the plotting area, light enough to read the curve through.
void draw_sample_mark(Svg& svg) {
  const float x = (kLeft + kRight) / 2.0f;
  const float y = (kTop + kBottom) / 2.0f;
  // The angle is negative because a positive rotation in SVG turns clockwise, while the mark
  // should rise to the right. For an area of 680 by 340 it is -26.6 degrees, and the text turns
  // about its own anchor at (432, 286).
  const double angle = -std::atan2(kBottom - kTop, kRight - kLeft) * 180.0 / std::numbers::pi;
  char rotation[64];
  std::snprintf(rotation, sizeof rotation, "rotate(%.1f %.0f %.0f)", angle, x, y);
  svg.text(x, y,
           std::string("font-size=\"30\" font-weight=\"bold\" text-anchor=\"middle\" "
                       "dominant-baseline=\"middle\" fill=\"#c62828\" fill-opacity=\"0.3\" "
                       "transform=\"") +
               rotation + "\"",
           kSampleDataMark);
}

}  // namespace

// Names each data file without its folders and with the first 12 characters of its digest, enough
// to tell two versions of a file apart at a glance. The text is not escaped here; draw_footnotes()
// does that through Svg::text().
std::string provenance_note(const Provenance& provenance) {
  constexpr std::size_t kDigits = 12;
  std::string note = provenance.program + " " + provenance.version;
  for (const DataFileDigest& file : provenance.data) {
    note += " \u00b7 ";
    note += std::filesystem::path(file.path).filename().string();
    note += " ";
    note += file.sha256.substr(0, kDigits);
  }
  return note;
}

std::string frequency_plot_svg(const api::SiteRow& site, const api::Estimate& estimates,
                               const Provenance& provenance) {
  return frequency_plot_svg(site, estimates, provenance, PlotExtras{});
}

std::string frequency_plot_svg(const api::SiteRow& site, const api::Estimate& estimates,
                               const Provenance& provenance, const PlotExtras& extras) {
  // Composes the document from back to front, since SVG paints in document order: grid, extras,
  // estimates, labels, axes, banner, legend, footnotes and finally the sample mark. `out` is a
  // reference to the text inside `svg`, so direct appends and calls of its methods land in one
  // sequence.
  Svg svg;
  const std::string title_text = title(site);
  std::string& out = svg.out();
  // An XML declaration may stand only at the very start of a document, so it is left out when the
  // element is to be placed inside another one.
  if (!extras.inline_element) out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  const std::string width = std::to_string(static_cast<int>(kPlotWidth));
  const std::string height = std::to_string(static_cast<int>(kPlotHeight));
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
         "\" viewBox=\"0 0 " + width + " " + height +
         "\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\">\n";
  out += "<title>Flood-frequency curve: ";
  append_xml_text(out, title_text + ", " + region_title(estimates));
  out += "</title>\n";
  svg.rect(0.0f, 0.0f, kPlotWidth, kPlotHeight, "fill=\"#ffffff\"");
  const float centre = kPlotWidth / 2.0f;
  svg.text(centre, 26.0f, "font-size=\"16\" font-weight=\"bold\" text-anchor=\"middle\"",
           title_text);
  constexpr std::string_view kSubtitle = "font-size=\"12\" text-anchor=\"middle\" fill=\"#303030\"";
  svg.text(centre, 45.0f, kSubtitle, region_title(estimates));
  svg.text(centre, 62.0f, kSubtitle, characteristics_line(estimates));
  // The banner's lines must be known before the axis is made, because their height decides how far
  // the curve is kept below the top. Every later step that places a discharge uses this one axis.
  const std::vector<std::string> banner = banner_lines(estimates);
  const LogAxis axis = discharge_axis(estimates, banner_room(banner), extras);
  const PlotPoints points = plot_points(axis, estimates);
  draw_grid(svg, axis);
  draw_extras(svg, axis, estimates, extras);
  draw_estimates(svg, points);
  if (extras.point_labels) draw_point_labels(svg, axis, estimates);
  draw_axes(svg, axis);
  draw_banner(svg, banner);
  draw_legend(svg, points, banner_room(banner), extra_legend(estimates, extras));
  std::vector<std::string> notes = footnotes(site, estimates);
  // Added last, so it closes the list, and the footnotes are not empty even for an estimate
  // without warnings.
  notes.push_back(provenance_note(provenance));
  draw_footnotes(svg, notes);
  if (provenance.sample_data) draw_sample_mark(svg);
  out += "</svg>\n";
  return out;
}

}  // namespace floodfreq::plot
