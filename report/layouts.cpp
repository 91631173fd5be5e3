// The estimate report's lines: header, rows, interval table and closing lines.
#include "report/layouts.h"

#include <cstddef>

namespace floodfreq {
namespace {

using E = LayoutElement;

constexpr E kHeaderTop[] = {
    E::new_line(), E::new_line(),   E::literal(" Flood frequency estimates for"),
    E::new_line(), E::literal(" "), E::text(32),
    E::new_line(),
};

// The first line break ends the characteristics line and the second leaves an empty one. Columns
// count from 1, so column(2) puts "Return" after a single blank. No line break closes the layout,
// because write_fixed ends the last line itself.
constexpr E kHeaderColumns[] = {
    E::new_line(),
    E::new_line(),
    E::column(2),
    E::literal("Return"),
    E::column(12),
    E::literal("Discharge"),
    E::column(25),
    E::literal("Standard"),
    E::column(40),
    E::literal("Equivalent"),
    E::column(56),
    E::literal("Standard"),
    E::new_line(),
    E::column(2),
    E::literal("Period"),
    E::column(14),
    E::literal("(cfs)"),
    E::column(25),
    E::literal("Error of"),
    E::column(41),
    E::literal("Years of"),
    E::column(56),
    E::literal("Error of"),
    E::new_line(),
    E::column(24),
    E::literal("Prediction"),
    E::column(41),
    E::literal("Record"),
    E::column(56),
    E::literal("Prediction"),
    E::new_line(),
    E::column(25),
    E::literal("(percent)"),
    E::column(57),
    E::literal("(logs)"),
};

// The fields take their values in the order write_estimate_row lists them. Zero decimals still
// leave the point: 523.456 becomes "523.", right-aligned in 12.
constexpr E kEstimateRow[] = {
    E::skip(2), E::real(6, 2),  E::real(12, 0), E::real(12, 1),
    E::skip(4), E::real(12, 2), E::skip(5),     E::real(12, 4),
};

constexpr E kIntervalHeading[] = {
    E::new_line(), E::literal("           P R E D I C T I O N  I N T E R V A L S"),
    E::new_line(), E::literal(" Return"),
    E::column(13), E::literal("50 PERCENT"),
    E::column(31), E::literal("67 PERCENT"),
    E::column(49), E::literal("90 PERCENT"),
    E::column(67), E::literal("95 PERCENT"),
    E::new_line(), E::literal(" Period"),
    E::column(10), E::literal("lower    upper"),
    E::column(28), E::literal("lower    upper"),
    E::column(46), E::literal("lower    upper"),
    E::column(64), E::literal("lower    upper"),
};

// Nine numbers: the return period, then four pairs of bounds. A pair is 8 + 2 + 8 = 18 wide, the
// same step as the heading's columns 13, 31, 49 and 67, so a width changed here needs the same
// change in kIntervalHeading.
constexpr E kIntervalRow[] = {
    E::skip(2),    E::real(6, 2), E::real(8, 0), E::skip(2),    E::real(8, 0),
    E::real(8, 0), E::skip(2),    E::real(8, 0), E::real(8, 0), E::skip(2),
    E::real(8, 0), E::real(8, 0), E::skip(2),    E::real(8, 0),
};

// The text ends without a blank because a number of up to seven digits leaves one in its field of
// 8. A number of nine digits does not fit and prints as eight asterisks.
constexpr E kAdjustedLine[] = {E::literal(" Estimates adjusted for proximity to station"),
                               E::integer(8)};
constexpr E kStationNotFoundLine[] = {E::literal(" Station"), E::integer(8),
                                      E::literal(" unknown: NO ADJUSTMENT MADE")};
constexpr E kAreaTooDifferentLine[] = {E::literal(" Difference in drainage area for Station"),
                                       E::integer(8), E::literal(" too great: NO ADUSTMENT MADE")};

constexpr E kBeyondObservedWarning[] = {E::new_line(), E::new_line(),
                                        E::literal(" WARNING -- Prediction beyond observed data")};

// Most further characteristics a characteristics line shows.
constexpr std::size_t kMostLabels = 3;

}  // namespace

void write_report_header(ReportStreams& streams, std::string_view region_name, float drainage_area,
                         std::span<const std::string_view> labels, std::span<const float> further,
                         float skew) {
  // Room for the longest header: the two constant parts, the seven elements added singly below,
  // and a label and a number for each further characteristic. The 7 must grow with any element
  // added, since the index is not checked.
  std::array<E, std::size(kHeaderTop) + 7 + 2 * kMostLabels + std::size(kHeaderColumns)> layout;
  // The first value is the empty text for the site-name field of kHeaderTop. With the drainage
  // area and the skew that makes the 3.
  std::array<FieldValue, 3 + kMostLabels> values = {std::string_view()};
  std::size_t elements = 0;
  // Index of the last value in use, not a count: it starts at the blank name, hence the increment
  // before each store and the + 1 in the final span.
  std::size_t filled = 0;
  for (const E& element : kHeaderTop)
    layout[elements++] = element;
  layout[elements++] = E::literal(" REGION: ");
  layout[elements++] = E::literal(region_name);
  layout[elements++] = E::new_line();
  layout[elements++] = E::literal(" area=");
  layout[elements++] = E::real(10, 2);
  values[++filled] = drainage_area;
  // Labels past the third are dropped, which keeps both arrays within bounds. A label with no
  // value in `further` shows 0.00, so fields and values stay paired.
  for (std::size_t i = 0; i < labels.size() && i < kMostLabels; ++i) {
    layout[elements++] = E::literal(labels[i]);
    layout[elements++] = E::real(7, 2);
    values[++filled] = i < further.size() ? further[i] : 0.0f;
  }
  layout[elements++] = E::literal(" :skew=");
  layout[elements++] = E::real(7, 2);
  values[++filled] = skew;
  for (const E& element : kHeaderColumns)
    layout[elements++] = element;
  streams.write_fixed(CopyOrder::ConsoleFirst, std::span(layout.data(), elements),
                      std::span(values.data(), filled + 1));
}

void write_estimate_row(ReportStreams& streams, const EstimateRowValues& row) {
  const FieldValue values[] = {row.return_period, row.discharge, row.sep_percent,
                               row.years_of_record, row.sep_log};
  streams.write_fixed(CopyOrder::ReportFirst, kEstimateRow, values);
}

void write_interval_heading(ReportStreams& streams) {
  streams.write_fixed(CopyOrder::ReportFirst, kIntervalHeading);
}

void write_interval_row(ReportStreams& streams, float return_period,
                        const std::array<float, 4>& lower, const std::array<float, 4>& upper) {
  // Lower and upper bounds alternate to follow the pairs of kIntervalRow; index 2, for instance,
  // is the 90 percent interval.
  const FieldValue values[] = {return_period, lower[0], upper[0], lower[1], upper[1],
                               lower[2],      upper[2], lower[3], upper[3]};
  streams.write_fixed(CopyOrder::ReportFirst, kIntervalRow, values);
}

void write_adjusted_line(ReportStreams& streams, std::int32_t station_number) {
  const FieldValue values[] = {station_number};
  streams.write_fixed(CopyOrder::ConsoleFirst, kAdjustedLine, values);
}

void write_station_not_found_line(ReportStreams& streams, std::int32_t station_number) {
  const FieldValue values[] = {station_number};
  streams.write_fixed(CopyOrder::ConsoleFirst, kStationNotFoundLine, values);
}

void write_area_too_different_line(ReportStreams& streams, std::int32_t station_number) {
  const FieldValue values[] = {station_number};
  streams.write_fixed(CopyOrder::ConsoleFirst, kAreaTooDifferentLine, values);
}

void write_beyond_observed_warning(ReportStreams& streams) {
  streams.write_fixed(CopyOrder::ConsoleFirst, kBeyondObservedWarning);
}

// Free form adds the leading blank and the spacing itself. The line is written for a count of zero
// too, so the caller decides whether there is anything to warn of.
void write_negative_leverage_warning(ReportStreams& streams, std::int32_t count) {
  const FreeItem items[] = {"Warning: VPI is negative ", count};
  streams.write_free(CopyOrder::ConsoleFirst, items);
}

// A fixed layout adds no leading blank, so the text must bring its own.
void write_range_warning(ReportStreams& streams, std::string_view text) {
  const E layout[] = {E::literal(text)};
  streams.write_fixed(CopyOrder::ConsoleFirst, layout);
}

}  // namespace floodfreq
