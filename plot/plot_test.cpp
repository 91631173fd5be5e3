// Unit tests of the plots: axes, XML text and the SVG documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>

#include "plot/frequency_plot.h"
#include "plot/plot_scales.h"
#include "plot/xml_text.h"
#include "textio/test_support.h"

namespace floodfreq::plot {
namespace {

// Checks the axis arithmetic and the escaping of XML text on their own, then whole plots by
// searching the finished SVG for exact fragments. The plot tests share a site, a provenance and a
// smoothly rising estimate, which all but the first of them alter to bring out a banner, a moved
// legend or an empty plot. Positions and colours are matched as literal text, so a change to the
// plot's layout or wording has to be carried over here.
TEST(LogAxis, EndsOnTheOneTwoFiveSequence) {
  const struct {
    float low;
    float high;
    const char* ends[2];
  } cases[] = {
      {238.0f, 4410.0f, {"200", "5,000"}},
      {1000.0f, 1000.0f, {"1,000", "2,000"}},
      {1000.0f, 1001.0f, {"1,000", "2,000"}},
      {99.0f, 101.0f, {"50", "200"}},
      {0.3f, 0.7f, {"0.2", "1"}},
      {12.0f, 2.0e6f, {"10", "2,000,000"}},
  };
  // The ends are checked both as labels and as numbers that enclose the range. For 99 to 101 the
  // low end climbs from 1 through 2, 5, 10 and 20 to 50, since 100 is already above 99, and the
  // high end goes from 100 on to 200.
  for (const auto& c : cases) {
    const LogAxis axis = LogAxis::spanning(c.low, c.high);
    EXPECT_EQ(tick_label(sequence_step(axis.low_step())), c.ends[0]) << c.low;
    EXPECT_EQ(tick_label(sequence_step(axis.high_step())), c.ends[1]) << c.high;
    EXPECT_LE(tick_value(sequence_step(axis.low_step())), c.low);
    EXPECT_GE(tick_value(sequence_step(axis.high_step())), c.high);
    EXPECT_NEAR(axis.fraction(tick_value(sequence_step(axis.low_step()))), 0.0f, 1e-6f);
    EXPECT_NEAR(axis.fraction(tick_value(sequence_step(axis.high_step()))), 1.0f, 1e-6f);
  }
}

TEST(LogAxis, TicksAndLabels) {
  std::string labelled;
  int minor = 0;
  for (const LogTick& tick : LogAxis::spanning(238.0f, 4410.0f).ticks()) {
    if (tick.labelled) {
      labelled += tick_label(tick) + " ";
    } else {
      ++minor;
    }
  }
  EXPECT_EQ(labelled, "200 500 1,000 2,000 5,000 ");
  EXPECT_EQ(minor, 6 + 2);  // 300 to 900 but 500, then 3,000 and 4,000
  // This axis spans about 5.3 decades, over the limit of 2.5, so 2 and 5 lose their labels and
  // even the tick at its upper end, 2,000,000, stays unlabelled.
  labelled.clear();
  for (const LogTick& tick : LogAxis::spanning(12.0f, 2.0e6f).ticks()) {
    if (tick.labelled) labelled += tick_label(tick) + " ";
  }
  EXPECT_EQ(labelled, "10 100 1,000 10,000 100,000 1,000,000 ");
  EXPECT_EQ(tick_label({5, -2}), "0.05");
  EXPECT_EQ(tick_label({2, 9}), "2,000,000,000");
  EXPECT_EQ(sequence_step(-1).digit, 5);
  EXPECT_EQ(sequence_step(-1).exponent, -1);
}

TEST(ProbabilityAxis, ExceedanceLabels) {
  // The label is 100 divided by the years, to one decimal: 1.5 gives 66.7, while 1.25 gives 80.0
  // and loses its ".0".
  const std::pair<float, const char*> cases[] = {{1.25f, "80"}, {1.5f, "66.7"}, {1.75f, "57.1"},
                                                 {2.0f, "50"},  {100.0f, "1"},  {500.0f, "0.2"}};
  for (const auto& [years, label] : cases)
    EXPECT_EQ(exceedance_percent_label(years), label) << years;
}

TEST(XmlText, EscapesAndReplaces) {
  const struct {
    std::string_view text;
    const char* xml;
  } cases[] = {
      {"a < b & \"c\" > 'd'", "a &lt; b &amp; &quot;c&quot; &gt; &apos;d&apos;"},
      {"Zürich — 2 mi²", "Zürich — 2 mi²"},
      {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
      {"cut \xE2\x80", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"bell\a tab\t", "bell\xEF\xBF\xBD tab\t"},
      {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  // Invalid UTF-8 is expected to turn into U+FFFD byte by byte, so the cut sequence of two bytes
  // yields two of them. The bell is valid UTF-8 but not allowed in XML 1.0, whereas the tab is, so
  // only the bell is replaced.
  for (const auto& c : cases) {
    std::string out;
    append_xml_text(out, c.text);
    EXPECT_EQ(out, c.xml);
  }
}

api::SiteRow plotted_site() {
  api::SiteRow site;
  site.id = "S & T";
  return site;
}

const record::Provenance& sample_provenance() {
  // Static storage keeps the returned reference valid after the call. One path is relative and one
  // absolute, so the footnote must drop the directories of both, and the digests are longer than
  // the 12 digits it shows.
  static const record::Provenance provenance{
      "floodfreq-batch",
      "9.8.7",
      {{"data/mdregdat.txt", "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"},
       {"/abs/velkarratnew.dat",
        "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210"}}};
  return provenance;
}

// An estimate of region PR for 10 square miles and 30 percent forest, the
// discharges rising by 40 percent a return period within bounds `spread` apart.
api::Estimate rising(float spread) {
  api::Estimate estimates;
  estimates.region = &kRegions[2];
  estimates.characteristics = {10.0f, 30.0f, 0.0f};
  for (std::size_t i = 0; i < estimates.rows.size(); ++i) {
    EstimateRow& row = estimates.rows[i];
    // With a spread of 1.5 the first row is 300 within 200 and 450, and the eleventh about 8,680.
    // Dividing and multiplying by the same factor puts the bounds at equal distances from the
    // curve on a logarithmic axis.
    row.discharge = 300.0f * std::pow(1.4f, static_cast<float>(i));
    for (std::size_t k = 0; k < 4; ++k) {
      row.lower[k] = row.discharge / spread;
      row.upper[k] = row.discharge * spread;
    }
  }
  return estimates;
}

TEST(FrequencyPlot, TitleAxesCurveBandAndLegend) {
  const std::string svg = frequency_plot_svg(plotted_site(), rising(1.5f), sample_provenance());
  EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"620\""),
            std::string::npos);
  EXPECT_NE(svg.find(">Site S &amp; T</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Region PR, Piedmont Rural</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Drainage area 10 sq. mi. · Forest cover 30%</text>"), std::string::npos);
  EXPECT_NE(svg.find("<polyline points="), std::string::npos);
  EXPECT_NE(svg.find("<polygon points="), std::string::npos);
  EXPECT_EQ(svg.find("No discharge"), std::string::npos);
  // A narrow band leaves the upper left corner to the legend.
  EXPECT_NE(svg.find("<rect x=\"104.0\" y=\"128.0\" width=\"236.0\""), std::string::npos);
  EXPECT_EQ(svg.find("WARNING"), std::string::npos) << "no footnote without warnings";
  EXPECT_EQ(svg.find("stroke-dasharray"), std::string::npos);
  EXPECT_EQ(svg.find("fill=\"#fde68a\""), std::string::npos) << "no banner without warnings";
  // Every plot names the program and the data files by their digests.
  EXPECT_NE(svg.find(">floodfreq-batch 9.8.7 · mdregdat.txt 0123456789ab · velkarratnew.dat "
                     "fedcba987654</text>"),
            std::string::npos);
}

// The number of occurrences of `needle` in `text`.
std::size_t count_of(const std::string& text, std::string_view needle) {
  std::size_t count = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
    ++count;
  return count;
}

TEST(FrequencyPlot, ABannerAndADashedCurveBeyondTheObservedData) {
  api::Estimate estimates = rising(1.5f);
  for (std::size_t i = 8; i < estimates.rows.size(); ++i)
    estimates.rows[i].beyond_observed = true;  // 100, 200 and 500 years
  estimates.warnings.add({.kind = api::WarningKind::BeyondObservedData});
  estimates.warnings.add({.kind = api::WarningKind::OutOfObservedRange,
                          .characteristic = &kRegions[2].asked()[0],
                          .value = 0.1f});
  const std::string svg = frequency_plot_svg(plotted_site(), estimates, sample_provenance());
  // One banner across the top of the plotting area, naming both warnings.
  EXPECT_EQ(count_of(svg, "fill=\"#fde68a\""), 1u);
  EXPECT_NE(svg.find("<rect x=\"98.0\" y=\"122.0\" width=\"668.0\" height=\"50.0\""),
            std::string::npos);
  EXPECT_NE(svg.find(">WARNING -- Prediction beyond observed data (dashed)</text>"),
            std::string::npos);
  EXPECT_NE(svg.find(">WARNING - Drainage area out of range of observed data</text>"),
            std::string::npos);
  // The curve: solid up to 50 years, dashed from there to 500, and in the legend.
  EXPECT_EQ(count_of(svg, "<polyline"), 2u + 2u);
  // The first dashed element in the document is expected to be the curve, ahead of the legend's
  // sample, and the search steps back to where its polyline begins. Each point is an x,y pair with
  // one comma, so four commas mean four points, the solid part's last one at 50 years included.
  const std::size_t dashed = svg.find("stroke-dasharray");
  ASSERT_NE(dashed, std::string::npos);
  const std::size_t line_start = svg.rfind("<polyline points=\"", dashed);
  const std::string points = svg.substr(line_start, dashed - line_start);
  EXPECT_EQ(count_of(points, ","), 4u) << "the steps from 50 to 100, 200 and 500 years";
  EXPECT_EQ(count_of(svg, "stroke=\"#c2410c\" stroke-width=\"1.6\""), 3u) << "markers beyond";
  EXPECT_NE(svg.find(">Beyond the observed data</text>"), std::string::npos);
  // The curve stays below the banner.
  for (std::size_t at = svg.find("<circle"); at != std::string::npos;
       at = svg.find("<circle", at + 1)) {
    // The 4 skips past cy=" to the number, and std::stof stops at the closing quote. In SVG y
    // grows downward, so a marker below the banner has a centre greater than the banner's bottom
    // edge, 122 + 50 = 172.
    const std::size_t y = svg.find("cy=\"", at) + 4;
    EXPECT_GT(std::stof(svg.substr(y)), 122.0f + 50.0f);
  }
}

TEST(FrequencyPlot, LegendMovesAwayFromAWideBandAndFootnotesWarnings) {
  api::Estimate estimates = rising(1.5f);
  for (EstimateRow& row : estimates.rows)
    row.upper[2] = 1.0e6f;  // up to the top at the left
  estimates.proximity.status = ProximityStatus::AreaTooDifferent;
  estimates.proximity.station = 1585500;
  estimates.warnings.add({.kind = api::WarningKind::AreaTooDifferent, .station = 1585500});
  estimates.warnings.add({.kind = api::WarningKind::NegativeLeverage, .count = 3});
  estimates.warnings.add({.kind = api::WarningKind::OutOfObservedRange,
                          .characteristic = &kRegions[2].asked()[0],
                          .value = 0.1f});
  api::SiteRow site = plotted_site();
  // The number 1585500 has lost its leading zero, so the footnote has to take the station from
  // this text to print 01585500.
  site.station_text = "01585500";
  const std::string svg = frequency_plot_svg(site, estimates, sample_provenance());
  EXPECT_EQ(svg.find("<rect x=\"104.0\" y=\"128.0\""), std::string::npos);
  // The legend now ends at 524 + 236 = 760, six pixels inside the plotting area's right edge at 98
  // + 668 = 766, as its usual place starts six pixels inside the left edge.
  EXPECT_NE(svg.find("<rect x=\"524.0\" y=\"396.0\" width=\"236.0\""), std::string::npos);
  EXPECT_NE(svg.find(">Difference in drainage area for station 01585500 too great: no "
                     "adjustment made.</text>"),
            std::string::npos);
  EXPECT_NE(svg.find(">Warning: VPI is negative in 3 return periods (taken as 0)</text>"),
            std::string::npos);
  EXPECT_NE(svg.find(">WARNING - Drainage area out of range of observed data</text>"),
            std::string::npos);
}

TEST(FrequencyPlot, ValuesALogAxisCannotShow) {
  api::Estimate estimates = rising(1.5f);
  // The lower bounds stay finite, yet without a finite discharge the message is expected.
  for (EstimateRow& row : estimates.rows) {
    row.discharge = std::numeric_limits<float>::infinity();
    row.upper.fill(std::numeric_limits<float>::quiet_NaN());
  }
  const std::string svg = frequency_plot_svg(plotted_site(), estimates, sample_provenance());
  EXPECT_NE(svg.find(">No discharge of this site can be plotted</text>"), std::string::npos);
  // The search covers the whole document, so the ids, region names and file names used here must
  // not contain these letters either.
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
}

}  // namespace
}  // namespace floodfreq::plot
