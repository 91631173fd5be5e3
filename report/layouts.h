// The fixed layouts of every line of the estimate report.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "report/report_streams.h"

namespace floodfreq {

/// The eleven-line header of a site's report, console first: two empty lines,
/// the title, the blank site-name line, the region line " REGION: " and
/// `region_name`, the characteristics line
/// and the column headings. The characteristics line shows the drainage area,
/// then each of `labels` followed by its value from `further`, then the skew.
void write_report_header(ReportStreams& streams, std::string_view region_name, float drainage_area,
                         std::span<const std::string_view> labels, std::span<const float> further,
                         float skew);

/// The values of one row of the estimate table.
struct EstimateRowValues {
  float return_period;
  float discharge;
  float sep_percent;
  float years_of_record;
  float sep_log;
};

/// One row of the estimate table, report file first.
void write_estimate_row(ReportStreams& streams, const EstimateRowValues& row);

/// The four-line heading of the prediction-interval table, report file first.
void write_interval_heading(ReportStreams& streams);

/// One row of the prediction-interval table, report file first: the return
/// period, then the lower and upper bounds of the 50, 67, 90 and 95 percent
/// intervals.
void write_interval_row(ReportStreams& streams, float return_period,
                        const std::array<float, 4>& lower, const std::array<float, 4>& upper);

/// " Estimates adjusted for proximity to station" and the station number,
/// console first.
void write_adjusted_line(ReportStreams& streams, std::int32_t station_number);
/// " Station", the number, " unknown: NO ADJUSTMENT MADE", console first.
void write_station_not_found_line(ReportStreams& streams, std::int32_t station_number);
/// " Difference in drainage area for Station", the number,
/// " too great: NO ADUSTMENT MADE", console first.
void write_area_too_different_line(ReportStreams& streams, std::int32_t station_number);

/// Two empty lines and " WARNING -- Prediction beyond observed data",
/// console first.
void write_beyond_observed_warning(ReportStreams& streams);

/// The free-form line "Warning: VPI is negative " and the count, console first.
void write_negative_leverage_warning(ReportStreams& streams, std::int32_t count);

/// One range warning line holding only `text`, console first.
void write_range_warning(ReportStreams& streams, std::string_view text);

}  // namespace floodfreq
